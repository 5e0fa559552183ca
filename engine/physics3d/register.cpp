// Registers the 3D physics components so that scenes and templates can use them.
#include "engine/content/Codecs.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Joints.h"
#include "engine/physics3d/Rigidbody.h"

GB_REGISTER(engine::Rigidbody, "Rigidbody");
GB_REGISTER(engine::BoxCollider, "BoxCollider");
GB_REGISTER(engine::SphereCollider, "SphereCollider");
GB_REGISTER(engine::CapsuleCollider, "CapsuleCollider");
GB_REGISTER(engine::MeshCollider, "MeshCollider");
GB_REGISTER(engine::PlaneCollider, "PlaneCollider");
GB_REGISTER(engine::HingeJoint, "HingeJoint");
GB_REGISTER(engine::CharacterJoint, "CharacterJoint");
GB_REGISTER(engine::FixedJoint, "FixedJoint");
GB_REGISTER(engine::ChainJoint, "ChainJoint");
