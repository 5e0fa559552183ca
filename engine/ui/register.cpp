// Registers the UI components with the content registry. RectTransform is registered under its
// bare name: the content loader creates it for objects that have a "rect".
#include "engine/content/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

GB_REGISTER(RectTransform, "RectTransform");
GB_REGISTER(Canvas, "Canvas");
GB_REGISTER(CanvasScaler, "CanvasScaler");
GB_REGISTER(CanvasGroup, "CanvasGroup");
GB_REGISTER(Image, "Image");
GB_REGISTER(Text, "Text");
GB_REGISTER(RectMask2D, "RectMask2D");
GB_REGISTER(Mask, "Mask");
GB_REGISTER(Selectable, "Selectable");
GB_REGISTER(Button, "Button");
GB_REGISTER(Toggle, "Toggle");
GB_REGISTER(ToggleGroup, "ToggleGroup");
GB_REGISTER(InputField, "InputField");
GB_REGISTER(Scrollbar, "Scrollbar");
GB_REGISTER(Slider, "Slider");
GB_REGISTER(ScrollRect, "ScrollRect");
GB_REGISTER(EventSystem, "EventSystem");
GB_REGISTER(GridLayoutGroup, "GridLayoutGroup");
GB_REGISTER(VerticalLayoutGroup, "VerticalLayoutGroup");
GB_REGISTER(HorizontalLayoutGroup, "HorizontalLayoutGroup");
GB_REGISTER(LayoutElement, "LayoutElement");
GB_REGISTER(ContentSizeFitter, "ContentSizeFitter");
