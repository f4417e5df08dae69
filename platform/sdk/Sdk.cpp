/*
 * Resets the layers first and clears the recorder afterwards; the event log file stays untouched.
 */
#include "platform/sdk/Sdk.h"

void Sdk::ResetAll() {
  AnalyticsSdk::Reset();
  MetricsSdk::Reset();
  SocialSdk::Reset();
  AttributionSdk::Reset();
  Haptics::Reset();
  CurrentPlatform::Reset();
  SdkRecorder::Clear();
  SdkRecorder::SetKeptEntries(SdkRecorder::kKeptEntries);
}
