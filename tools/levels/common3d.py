"""3D helpers of the level generators for the tap puzzles: primitive meshes as content objects,
and the geometry of a pitched perspective camera (rotation [pitch, 0, 0]) on the virtual screen:
projecting a world point to a pixel, the ray through a pixel, and ray casts against boxes.
Rotations are Euler degrees applied around Z, then X, then Y, as in the engine."""
import math

from common import obj

SCREEN_W, SCREEN_H = 1080, 1920


def mesh(name, prim, pos, scale, color, rotation=None, unlit=False, extra=None, tag=None, active=None):
    mat = {"color": color}
    if unlit:
        mat["shader"] = "Unlit"
    comps = [{"type": "MeshFilter", "mesh": prim}, {"type": "MeshRenderer", "material": mat}] + (extra or [])
    return obj(name, position=[round(v, 3) for v in pos], scale=[round(v, 3) for v in scale], rotation=rotation,
               components=comps, tag=tag, active=active)


def camera_basis(pitch):
    p = math.radians(pitch)
    return (0, -math.sin(p), math.cos(p)), (0, math.cos(p), math.sin(p))


def project(cam, pitch, point, fov, w=SCREEN_W, h=SCREEN_H):
    """The pixel (origin bottom left) where the camera at `cam` shows `point`."""
    fwd, up = camera_basis(pitch)
    d = [point[i] - cam[i] for i in range(3)]
    z = sum(d[i] * fwd[i] for i in range(3))
    y = sum(d[i] * up[i] for i in range(3))
    t = math.tan(math.radians(fov / 2))
    return (w / 2 + d[0] / (z * t * w / h) * w / 2, h / 2 + y / (z * t) * h / 2)


def screen_ray(cam, pitch, px, fov, w=SCREEN_W, h=SCREEN_H):
    """Origin and unit direction of the ray through pixel `px`."""
    fwd, up = camera_basis(pitch)
    t = math.tan(math.radians(fov / 2))
    nx = (px[0] / w * 2 - 1) * t * w / h
    ny = (px[1] / h * 2 - 1) * t
    d = [fwd[i] + up[i] * ny + (1 if i == 0 else 0) * nx for i in range(3)]
    m = math.sqrt(sum(v * v for v in d))
    return cam, [v / m for v in d]


def rot_matrix(euler):
    """Rows of the rotation matrix of Euler degrees (x, y, z): R = Ry * Rx * Rz."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(ry, mul(rx, rz))


def ray_box(origin, direction, center, half, euler=(0, 0, 0)):
    """Distance along the ray to a box (centre, half extents, rotation), or None."""
    r = rot_matrix(euler)
    o = [origin[i] - center[i] for i in range(3)]
    lo_ = [sum(r[k][i] * o[k] for k in range(3)) for i in range(3)]  # R^T o
    ld = [sum(r[k][i] * direction[k] for k in range(3)) for i in range(3)]
    t0, t1 = -1e9, 1e9
    for i in range(3):
        if abs(ld[i]) < 1e-12:
            if abs(lo_[i]) > half[i]:
                return None
            continue
        a, b = (-half[i] - lo_[i]) / ld[i], (half[i] - lo_[i]) / ld[i]
        t0, t1 = max(t0, min(a, b)), min(t1, max(a, b))
    if t0 > t1 or t1 < 0:
        return None
    return max(t0, 0)
