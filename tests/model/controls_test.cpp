/*
 * Exercises property sets, clicks and timer ticks on a form that a headless runtime builds from
 * kForm. Each fixture test starts with a new runtime and a Recorder already observing its form, so
 * handler effects and observer notifications can be compared within one test. Handlers run inside
 * the call that triggers them, so results are checked straight after it without waiting. The last
 * test makes its own runtimes, because there construction and lookup are what should throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/form.h"
#include "model/headless/headless_runtime.h"
#include "model/runtime_error.h"
#include "test_form.h"

namespace model_test {
namespace {

using model::CommandButton;
using model::Control;
using model::ControlDescription;
using model::Event;
using model::Form;
using model::FormDescription;
using model::FormObserver;
using model::HeadlessRuntime;
using model::Label;
using model::PictureBox;
using model::PropertyId;
using model::propertyName;
using model::RuntimeError;
using model::Timer;
using model::VScrollBar;

// Records what observers see, in order, as "name.Property".
class Recorder final : public FormObserver {
 public:
  // Registration keeps a reference to this object, so the destructor must undo it while the form
  // still exists.
  explicit Recorder(Form& form) : form_(form) { form_.addObserver(*this); }
  ~Recorder() { form_.removeObserver(*this); }
  void propertyChanged(Control& control, PropertyId id) override {
    log.push_back(std::string(control.name()) + "." + propertyName(id));
  }
  std::vector<std::string> log;

 private:
  Form& form_;
};

class ControlsTest : public ::testing::Test {
 protected:
  // Declaration order matters: the form lives in the runtime, and the recorder, declared later, is
  // destroyed first and can still unregister.
  HeadlessRuntime runtime{kForm, loadTestPicture, 0};
  Form& form = runtime.form();
  Recorder recorder{form};
  VScrollBar& bar = form.get<VScrollBar>("bar");
  Label& label = form.get<Label>("label");
};

TEST_F(ControlsTest, ChangeRunsInsideTheSetAfterObserversSawTheValue) {
  std::vector<std::string> order;
  bar.on(Event::Change, [&] {
    order.push_back("Change sees " + std::to_string(bar.Value.get()));
    label.Caption = u"nested";
  });
  bar.Value = 5;
  order.push_back("after set");
  EXPECT_EQ(order, (std::vector<std::string>{"Change sees 5", "after set"}));
  // bar.Value comes first because observers hear of it before the Change handler runs. The caption
  // set in that handler adds its own entry, then a geometry entry as the auto-sized label is
  // measured again.
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"bar.Value", "label.Caption", "label.Geometry"}));
}

TEST_F(ControlsTest, SettingTheValueAlreadyHeldChangesNothing) {
  int changes = 0;
  bar.on(Event::Change, [&] { ++changes; });
  // The values set here are the ones the controls start with; kForm declares "fast" disabled.
  bar.Value = 0;
  label.Caption = u"";
  form.get<Timer>("fast").Enabled = false;
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(recorder.log.empty());
}

TEST_F(ControlsTest, ScrollValueOutsideEitherEndIsARuntimeErrorAndKeepsTheValue) {
  bar.Value = 24;  // Min is the top end and the larger one; both ends are valid
  // One step beyond each end: kForm gives the bar min 24 and max 0.
  for (std::int16_t bad : {std::int16_t{25}, std::int16_t{-1}}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(bar.Value = bad, RuntimeError);
    EXPECT_EQ(bar.Value.get(), 24);
  }
  EXPECT_THROW(runtime.scroll("bar", 30), RuntimeError);
}

TEST_F(ControlsTest, ColourBeyondTwentyFourBitsIsARuntimeError) {
  label.ForeColor = 0x00FFFFFF;
  EXPECT_THROW(label.ForeColor = 0x01000000, RuntimeError);
  EXPECT_EQ(label.ForeColor.get(), 0x00FFFFFFu);
}

TEST_F(ControlsTest, HiddenButtonRaisesNoClick) {
  auto& button = form.get<CommandButton>("button");
  int clicks = 0;
  button.on(Event::Click, [&] { ++clicks; });
  runtime.click("button");
  button.Visible = false;
  runtime.click("button");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, DisabledTimerRaisesNothing) {
  auto& timer = form.get<Timer>("fast");
  int ticks = 0;
  timer.on(Event::Timer, [&] { ++ticks; });
  // tick() is called directly and no time passes, so only Enabled decides whether the handler
  // runs.
  timer.tick();
  timer.Enabled = true;
  timer.tick();
  EXPECT_EQ(ticks, 1);
}

TEST_F(ControlsTest, PictureIsSharedByReferenceNotCopied) {
  auto& box = form.get<PictureBox>("box");
  auto& other = form.get<PictureBox>("other");
  // The two must differ beforehand, or the equality after the assignment would prove nothing.
  ASSERT_NE(box.Picture.get(), other.Picture.get()) << "each holder owns its own picture";
  box.Picture = other.Picture;
  EXPECT_EQ(box.Picture.get(), other.Picture.get());
  EXPECT_EQ(recorder.log, std::vector<std::string>{"box.Picture"});
}

TEST_F(ControlsTest, AutoSizeLabelTakesTheSizeOfItsCaption) {
  // The declared width of 105 stands until a caption is set; after that even "1" measures wider.
  EXPECT_EQ(label.width(), 105);
  label.Caption = u"12";
  const int twoDigits = label.width();
  label.Caption = u"1";
  EXPECT_GT(twoDigits, label.width());
  EXPECT_GT(label.width(), 105);

  // This label has no autoSize, so its declared width of 500 survives any caption.
  auto& fixed = form.get<Label>("fixed");
  fixed.Caption = u"a much longer caption than before";
  EXPECT_EQ(fixed.width(), 500);
}

TEST(FormTest, DuplicateNamesAndWrongKindsAreProgrammingErrors) {
  static constexpr std::array twins = {ControlDescription{.name = "x"},
                                       ControlDescription{.name = "x"}};
  static constexpr FormDescription twinForm{.name = "f", .controls = twins};
  EXPECT_THROW(HeadlessRuntime(twinForm, {}, 0), std::invalid_argument);

  HeadlessRuntime runtime(kForm, {}, 0);
  EXPECT_THROW(runtime.form().get<Timer>("label"), std::logic_error);
  EXPECT_THROW(runtime.form().get<Label>("nothing"), std::logic_error);
}

}  // namespace
}  // namespace model_test
