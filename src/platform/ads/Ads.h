#pragma once
// Where the game reaches the ad and consent SDKs: installed by the app (the simulated network on the
// desktop). Read them on the main thread when a component is made and keep the reference for
// callbacks; the installed SDK outlives every scene of its engine.
namespace bh::ads {

class AdSdk;
class ConsentSdk;

// Throw MissingObject when none is installed.
AdSdk& sdk();
ConsentSdk& consent();

// Main thread. Installing null takes the SDK away.
void install(AdSdk* ads, ConsentSdk* consentSdk);
// The installed ad SDK, or null; for the owner that installed it, to take it away only if it is still its own.
AdSdk* installedSdk();

}  // namespace bh::ads
