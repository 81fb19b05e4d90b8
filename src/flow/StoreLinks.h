#pragma once
// Where the rate button sends the player: build settings (BRIMHOLLOW_ANDROID_APP_ID and
// BRIMHOLLOW_APPLE_APP_PAGE in src/flow/CMakeLists.txt).
namespace bh::flow::store {

inline constexpr const char* androidAppId = BRIMHOLLOW_ANDROID_APP_ID;
inline constexpr const char* appleAppPage = BRIMHOLLOW_APPLE_APP_PAGE;

}  // namespace bh::flow::store
