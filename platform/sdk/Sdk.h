#pragma once
// All SDK layers and the haptics plugin in one include.
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/MetricsSdk.h"
#include "platform/sdk/Platform.h"
#include "platform/sdk/SdkKeys.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SocialSdk.h"

namespace Sdk {
/// Resets every SDK, the haptics switch and the platform, and clears the recorder: the state of
/// a fresh process. Tests call it between cases.
void ResetAll();
}  // namespace Sdk
