#include "desktop/sound/canberra_sound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <string>

namespace ui {
namespace {

// ALSA's library reports each step of a device it cannot open on stderr, a dozen lines
// on a machine with no sound card; the timer only needs to know that nothing plays.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The driver module has just loaded ALSA's library (and loads it afresh after an unload),
// so the handler is set on whatever copy is loaded now, without the timer linking the
// library itself for the rare machine that plays through it.
void quietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&ignoreAlsaError);
  }
  dlclose(alsa);
}

class CanberraOutput final : public SoundOutput {
 public:
  explicit CanberraOutput(ca_context* context) : context_(context) {}
  ~CanberraOutput() override { ca_context_destroy(context_); }
  CanberraOutput(const CanberraOutput&) = delete;
  CanberraOutput& operator=(const CanberraOutput&) = delete;

  bool play() override {
    // Returns once the sound has started: the drivers play it on threads of their own. The
    // ALSA driver reports a missing device and a missing sound file alike (not found), so
    // any failure counts as the driver's; without the sound theme none plays.
    return ca_context_play(context_, 0, CA_PROP_EVENT_ID, "complete", CA_PROP_EVENT_DESCRIPTION,
                           "Minutka", nullptr) == CA_SUCCESS;
  }

 private:
  ca_context* context_;
};

}  // namespace

std::unique_ptr<SoundOutput> CanberraDrivers::open(std::string_view driver) {
  ca_context* context = nullptr;
  if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
  auto output = std::make_unique<CanberraOutput>(context);
  const std::string name(driver);
  if (ca_context_set_driver(context, name.c_str()) != CA_SUCCESS ||
      ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "minutka", nullptr) !=
          CA_SUCCESS ||
      ca_context_open(context) != CA_SUCCESS) {
    return nullptr;
  }
  if (driver == "alsa") quietAlsa();
  return output;
}

}  // namespace ui
