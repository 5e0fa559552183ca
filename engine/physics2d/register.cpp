// Registers the 2D physics components so that scenes and templates can use them.
#include "engine/content/Codecs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

GB_REGISTER(engine::Rigidbody2D, "Rigidbody2D");
GB_REGISTER(engine::BoxCollider2D, "BoxCollider2D");
GB_REGISTER(engine::CircleCollider2D, "CircleCollider2D");
GB_REGISTER(engine::PolygonCollider2D, "PolygonCollider2D");
GB_REGISTER(engine::EdgeCollider2D, "EdgeCollider2D");
GB_REGISTER(engine::HingeJoint2D, "HingeJoint2D");
