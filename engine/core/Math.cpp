/*
 * Holds the longer quaternion, colour and matrix routines behind Math.h. Rotations are expected to
 * be unit quaternions, and those built from directions normalise their input. Matrices multiply
 * column vectors, so in a product the right-hand one acts first, and the projections look down
 * negative z with depth mapped to -1 to 1. Several routines answer degenerate input with a
 * fallback such as identity, not an error.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace engine {

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  Quaternion q = normalized();
  float sinx = 2.f * (q.w * q.x - q.y * q.z);
  sinx = Mathf::Clamp(sinx, -1.f, 1.f);
  float ex, ey, ez;
  // Near 90 or -90 degrees about x, the y and z turns share one axis and only their combination is
  // defined, so all of it goes to y and z is set to 0.
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::copysign(90.f, sinx);
    ey = std::atan2(2.f * (q.w * q.y - q.x * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * Mathf::Rad2Deg;
    ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  // Brings angles into 0 to 360: -90 becomes 270, and values from 359.9995 up become 0 so that
  // rounding noise around zero does not read as a full turn.
  auto wrap = [](float a) { a = std::fmod(a, 360.f); if (a < 0) a += 360.f; if (a >= 359.9995f) a = 0; return a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b takes the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) is close to 0 and the weights below would divide by it, so
  // a normalised straight blend is used.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::LookRotation(Vector3 f, Vector3 up) {
  f = f.normalized();
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  // Looking straight along up leaves the cross product zero, so world right stands in for it.
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch first finds a component that is not near zero, since the others are divided by it.
  // A half turn about y has the diagonal -1, 1, -1, so the third branch gives s = 4 and y = 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from = from.normalized(); to = to.normalized();
  float d = Vector3::Dot(from, to);
  if (d > 0.99999f) return identity();
  // Opposite directions have no unique axis, so one perpendicular to from is chosen; up replaces
  // right when from lies along right.
  if (d < -0.99999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), from);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
    return AngleAxis(180.f, axis);
  }
  Vector3 c = Vector3::Cross(from, to);
  // The cross product has length sin and w is 1 + cos, which after normalising are the half-angle
  // sine and cosine. At 90 degrees both are 1 and become 0.7071.
  return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
  float ang = Angle(from, to);
  if (ang == 0) return to;
  return Slerp(from, to, std::min(1.f, maxDeg / ang));
}

bool Color::FromHex(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Alpha stays 255 when the text has six digits. out is written only after all digits are
  // accepted.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned x = 0;
    for (int k = 0; k < 2; ++k) {
      char c = s[1 + i * 2 + k];
      x <<= 4;
      if (c >= '0' && c <= '9') x |= c - '0';
      else if (c >= 'a' && c <= 'f') x |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') x |= c - 'A' + 10;
      else return false;
    }
    v[i] = x;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

std::string Color::ToHex() const {
  auto c = [](float f) { return (unsigned)std::lround(Mathf::Clamp01(f) * 255.f); };
  char buf[16];
  if (c(a) == 255) std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c(r), c(g), c(b));
  else std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c(r), c(g), c(b), c(a));
  return buf;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  // Scale multiplies the rotation's columns, so a point is scaled, then rotated, then moved by t.
  // q has to be of unit length.
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y;       r.at(0, 2) = 2 * (xz + wy) * s.z;
  r.at(1, 0) = 2 * (xy + wz) * s.x;       r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
  r.at(2, 0) = 2 * (xz - wy) * s.x;       r.at(2, 1) = 2 * (yz + wx) * s.y;       r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 m;
  // Maps l to r, b to t and z from -n to -f onto -1 to 1: with l = 0 and r = 800, x = 200 gives
  // -0.5.
  m.at(0, 0) = 2 / (r - l); m.at(1, 1) = 2 / (t - b); m.at(2, 2) = -2 / (f - n);
  m.at(0, 3) = -(r + l) / (r - l); m.at(1, 3) = -(t + b) / (t - b); m.at(2, 3) = -(f + n) / (f - n);
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
  Matrix4x4 m;
  float c = 1.f / std::tan(fovDeg * Mathf::Deg2Rad / 2);
  m.at(0, 0) = c / aspect; m.at(1, 1) = c; m.at(2, 2) = -(f + n) / (f - n); m.at(2, 3) = -2 * f * n / (f - n);
  // Makes w equal to -z, so the divide in MultiplyPoint shrinks distant points.
  m.at(3, 2) = -1; m.at(3, 3) = 0;
  return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  if (w != 0 && w != 1) { x /= w; y /= w; z /= w; }
  return {x, y, z};
}
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}
// Leaves out the translation, for directions and offsets; scale still applies.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan on a copy; matrices here are well conditioned (TRS, projections).
  float a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) { a[i][j] = at(i, j); a[i][j + 4] = i == j ? 1.f : 0.f; }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r) if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // A singular matrix, such as a TRS with a zero scale, yields identity instead of a failure.
    if (std::fabs(a[p][c]) < 1e-12f) return Identity();
    if (p != c) for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    // d here and f below are copied out because the loops overwrite the entries they come from.
    float d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      float f = a[r][c];
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 out;
  for (int i = 0; i < 4; ++i) for (int j = 0; j < 4; ++j) out.at(i, j) = a[i][j + 4];
  return out;
}

}  // namespace engine
