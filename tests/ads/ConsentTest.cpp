// The consent SDK: the information update and its error, the form's availability, loading and
// showing the form, and the answer that dismisses it.
#include <gtest/gtest.h>

#include "AdFixture.h"

namespace bh {
namespace {

using ads::ConsentStatus;

// What a consent callback was given, and the form a load handed over.
struct ConsentRecord {
  // Guards answers and form, because the callbacks write them on the network's worker while the
  // test reads on the main thread.
  std::mutex mutex;
  std::vector<std::string> answers;
  std::shared_ptr<ads::ConsentForm> form;

  void add(const std::string& step, const std::optional<ads::FormError>& error) {
    std::lock_guard lock(mutex);
    // A step without an error is recorded bare, as "updated"; with one it becomes "updated:
    // Consent service unreachable.", so one string comparison checks both.
    answers.push_back(step + (error ? ": " + error->text() : ""));
  }
  // Hands out a copy taken under the lock, so the caller can compare it while later answers
  // arrive.
  std::vector<std::string> taken() {
    std::lock_guard lock(mutex);
    return answers;
  }
};

class ConsentTest : public ::testing::Test {
protected:
  // Must run before update or loadForm, which use the world it makes. adOptions calls its argument
  // at once, so holding change by reference is enough.
  void open(std::function<void(ads::NetworkSettings&)> change) {
    ads = std::make_unique<test::AdWorld>(
        test::adOptions([&change](ads::AdSystemOptions& options) { change(options.settings); }));
  }
  void update() {
    ads::consent().requestConsentInfoUpdate(
        {}, [this](std::optional<ads::FormError> error) { record.add("updated", error); });
    // The callback is only delivered by a frame, so running one here means the answer is recorded
    // when update returns.
    ads->world.frame();
  }
  void loadForm() {
    ads::consent().loadConsentForm([this](std::shared_ptr<ads::ConsentForm> form, std::optional<ads::FormError> error) {
      record.add(form ? "form" : "no form", error);
      // Taken only after record.add has returned: add locks the same mutex, which is not
      // recursive, so holding it across that call would deadlock.
      std::lock_guard lock(record.mutex);
      record.form = std::move(form);
    });
    ads->world.frame();
  }

  // Declared before the world so that it is destroyed after it; callbacks hold references into
  // this record.
  ConsentRecord record;
  std::unique_ptr<test::AdWorld> ads;
};

TEST_F(ConsentTest, AnUpdateReportsTheStatusAndTheFormShowsUntilAnswered) {
  for (bool consent : {true, false}) {
    record.answers.clear();
    // The setting 2 comes out as Required, but only once an update has succeeded; until then the
    // status is Unknown.
    open([](ads::NetworkSettings& settings) { settings.consentStatus = 2; });
    EXPECT_FALSE(ads::consent().isConsentFormAvailable()) << "not known before an update";
    EXPECT_EQ(ads::consent().consentStatus(), ConsentStatus::Unknown);
    update();
    EXPECT_EQ(ads::consent().consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ads::consent().isConsentFormAvailable());
    loadForm();
    ASSERT_TRUE(record.form);
    record.form->show([this](std::optional<ads::FormError> error) { record.add("dismissed", error); });
    // About ten seconds of frames: unlike an ad with its countdown, the form does not close by
    // itself.
    ads->world.frames(600);
    auto overlay = ads->network().overlay();
    ASSERT_TRUE(overlay) << "the form waits for an answer, also headless";
    EXPECT_EQ(overlay->kind, ads::Overlay::Kind::ConsentForm);
    ads->network().answerConsent(consent);
    EXPECT_FALSE(ads->network().overlayOpen());
    ads->world.frame();
    EXPECT_EQ(record.taken(), (std::vector<std::string>{"updated", "form", "dismissed"}));
    EXPECT_EQ(ads::consent().consentStatus(), ConsentStatus::Obtained) << "either answer";

    // A form can be shown once. The second show still calls back, with an error, and opens no
    // overlay.
    record.form->show([this](std::optional<ads::FormError> error) { record.add("again", error); });
    ads->world.frame();
    EXPECT_EQ(record.taken().back(), "again: The consent form has already been shown.");
    EXPECT_FALSE(ads->network().overlayOpen());
  }
}

TEST_F(ConsentTest, AnUpdateErrorLeavesTheStatusUnknownAndNoForm) {
  open([](ads::NetworkSettings& settings) {
    settings.consentInfoError = "Consent service unreachable.";
    // Set to show that a failed update does not adopt it: the status stays Unknown rather than
    // becoming Required.
    settings.consentStatus = 2;
  });
  update();
  EXPECT_EQ(record.taken(), (std::vector<std::string>{"updated: Consent service unreachable."}));
  EXPECT_EQ(ads::consent().consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(ads::consent().isConsentFormAvailable());
  loadForm();
  EXPECT_EQ(record.taken().back(), "no form: No consent form is available.");
}

TEST_F(ConsentTest, WithoutAFormTheUpdateSucceedsButNoFormLoads) {
  open([](ads::NetworkSettings& settings) {
    settings.consentFormAvailable = false;
    // The setting 3 comes out as Obtained. Having no form is not an error of the update, only of
    // the later load.
    settings.consentStatus = 3;
  });
  update();
  EXPECT_EQ(ads::consent().consentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(ads::consent().isConsentFormAvailable());
  loadForm();
  EXPECT_EQ(record.taken(), (std::vector<std::string>{"updated", "no form: No consent form is available."}));
}

TEST_F(ConsentTest, TheFormCannotShowOverAnAdNorAnAdOverTheForm) {
  open([](ads::NetworkSettings&) {});
  update();
  loadForm();
  // The ad is loaded before the form shows, so what fails below is the showing and not the load.
  auto ad = ads->interstitial();
  ASSERT_TRUE(ad && record.form);
  record.form->show([this](std::optional<ads::FormError> error) { record.add("dismissed", error); });
  EXPECT_FALSE(ad->canShowAd());
  test::Record events;
  test::recordEvents(*ad, events);
  // The form and ads share the one overlay, so the ad is refused with the same message as when
  // another ad is open, and the form stays up to be answered.
  ad->show();
  ads->world.frame();
  EXPECT_EQ(events.entries(), (std::vector<std::string>{"failed: Another full screen ad is already showing."}));
  ads->network().answerConsent(true);
  ads->world.frame();
  EXPECT_EQ(record.taken().back(), "dismissed");
}

}  // namespace
}  // namespace bh
