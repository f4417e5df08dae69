#include "game/pooling/RegisterTypes.h"

#include "game/core/RegisterTypes.h"
#include "game/pooling/PoolManager.h"
#include "game/pooling/SimplePooling.h"
#include "platform/core/Reflect.h"

void RegisterGamePoolingTypes() {
  static const bool done = [] {
    RegisterGameCoreTypes();
    TypeInfo::Register(TypeOf<PoolManager>());
    TypeInfo::Register(TypeOf<ManagerPooling::SimplePooling>());
    return true;
  }();
  (void)done;
}
