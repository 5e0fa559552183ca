#pragma once
// Easing curves of tweens. The curves themselves come from the tweening library; this is the
// name list that code and content use.
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};

// Eased progress for linear progress t in [0, 1]: 0 at 0, 1 at 1; Back and Elastic overshoot.
float EaseValue(Ease e, float t);

}  // namespace engine

#include "engine/content/Reflect.h"

GB_ENUM(engine::Ease, {"Linear", engine::Ease::Linear}, {"InSine", engine::Ease::InSine}, {"OutSine", engine::Ease::OutSine},
        {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad}, {"OutQuad", engine::Ease::OutQuad},
        {"InOutQuad", engine::Ease::InOutQuad}, {"InCubic", engine::Ease::InCubic}, {"OutCubic", engine::Ease::OutCubic},
        {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart}, {"OutQuart", engine::Ease::OutQuart},
        {"InOutQuart", engine::Ease::InOutQuart}, {"InExpo", engine::Ease::InExpo}, {"OutExpo", engine::Ease::OutExpo},
        {"InOutExpo", engine::Ease::InOutExpo}, {"InBack", engine::Ease::InBack}, {"OutBack", engine::Ease::OutBack},
        {"InOutBack", engine::Ease::InOutBack}, {"InBounce", engine::Ease::InBounce}, {"OutBounce", engine::Ease::OutBounce},
        {"InOutBounce", engine::Ease::InOutBounce}, {"InElastic", engine::Ease::InElastic},
        {"OutElastic", engine::Ease::OutElastic}, {"InOutElastic", engine::Ease::InOutElastic})
