// The publisher kit's components, and the version text.
#include "ads/quor/PacedAdManager.h"
#include "ads/quor/QuorBridge.h"
#include "ads/quor/QuorBtn.h"
#include "ads/quor/QuorConfig.h"
#include "ads/quor/QuorPanel.h"
#include "ads/quor/QuorTestAds.h"
#include "ads/quor/QuorTools.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Sets the text once, on Awake; an object without a Text is left as it is.
void QuorVersionText::Awake() {
  if (auto* text = GetComponent<engine::Text>()) text->SetText(QuorConfig::Version);
}

// The string is given apart from the class, so renaming a class does not change the name it is
// registered under.
GB_REGISTER(QuorBridge, "QuorBridge");
GB_REGISTER(QuorAdManager::PacedAdManager, "QuorAdManager.PacedAdManager");
GB_REGISTER(QuorTools, "QuorTools");
// The two concrete panels are registered here, but not their base QuorPanel.
GB_REGISTER(QuorPrivacyPolicy, "QuorPrivacyPolicy");
GB_REGISTER(QuorAgeAppropriate, "QuorAgeAppropriate");
GB_REGISTER(QuorBtn, "QuorBtn");
GB_REGISTER(QuorTestAds, "QuorTestAds");
GB_REGISTER(QuorVersionText, "QuorVersionText");
