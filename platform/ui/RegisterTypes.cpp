/*
 * Registers the interface component types and Sprite with the type registry, after the core and
 * tween types they are listed with.
 */
#include "platform/ui/RegisterTypes.h"

#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/tween/RegisterTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"

void RegisterPlatformUiTypes() {
  // The static's initialiser runs on the first call only, and the language makes concurrent first
  // calls wait for it, so calling this repeatedly registers nothing twice.
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformTweenTypes();
    TypeInfo::Register(TypeOf<Button>());
    TypeInfo::Register(TypeOf<PressToClick>());
    TypeInfo::Register(TypeOf<Canvas>());
    TypeInfo::Register(TypeOf<EventSystem>());
    TypeInfo::Register(TypeOf<Image>());
    TypeInfo::Register(TypeOf<Text>());
    TypeInfo::Register(TypeOf<Joystick>());
    // The concrete groups are listed; their bases LayoutGroup and HorizontalOrVerticalLayoutGroup
    // are abstract and have no entry here.
    TypeInfo::Register(TypeOf<HorizontalLayoutGroup>());
    TypeInfo::Register(TypeOf<VerticalLayoutGroup>());
    TypeInfo::Register(TypeOf<GridLayoutGroup>());
    TypeInfo::Register(TypeOf<ContentSizeFitter>());
    TypeInfo::Register(TypeOf<RectTransform>());
    TypeInfo::Register(TypeOf<ScrollRect>());
    TypeInfo::Register(TypeOf<Slider>());
    TypeInfo::Register(TypeOf<Sprite>());
    TypeInfo::Register(TypeOf<SpriteRenderer>());
    return true;
  }();
  (void)done;
}
