#include "desktop/sound/canberra_sound.h"

#include <canberra.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/sound/job_thread.h"

namespace desktop {
namespace {

// The sound a stroke plays, so that the next stroke and the silence can end it.
constexpr std::uint32_t kStrokeId = 1;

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

// libcanberra unloads a driver's module (and with it ALSA's library and its plug-ins) when
// the last context on it goes; a thread of the sound server's client library that a
// frozen server held up can still run that code afterwards. So whatever sound modules are
// loaded stay loaded for the life of the process: a few dozen kilobytes.
bool isSoundModule(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const std::string_view name = slash != nullptr ? slash + 1 : path;
  return name.starts_with("libcanberra-") || name.starts_with("libasound");
}

void keepSoundModulesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && isSoundModule(info->dlpi_name)) {
          // Marks the object loaded already as never to be unloaded; the handle counts
          // one more reference, which is never given back.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// libcanberra's context, made, used and destroyed on one driver thread only.
struct Context {
  ca_context* handle = nullptr;

  void destroy() {
    if (handle != nullptr) ca_context_destroy(handle);
    handle = nullptr;
  }
};

class CanberraOutput final : public SoundOutput {
 public:
  CanberraOutput(std::unique_ptr<JobThread> thread, std::shared_ptr<Context> context)
      : thread_(std::move(thread)), context_(std::move(context)) {}
  // Destroying the context ends what it plays. The thread does it, however late.
  ~CanberraOutput() override {
    thread_->post([context = context_] { context->destroy(); });
  }
  CanberraOutput(const CanberraOutput&) = delete;
  CanberraOutput& operator=(const CanberraOutput&) = delete;

  SoundStart play(std::string_view event) override {
    auto result = std::make_shared<int>(CA_SUCCESS);
    // ca_context_play returns once the sound has started: the drivers play it on threads of
    // their own. The ALSA driver reports a missing device and a missing sound file alike.
    // The sound is streamed afresh each stroke rather than kept in the server's sample
    // cache: that would decode it once, but a cached sample plays on after the program is
    // gone, so closing the window would not end the ring.
    const bool answered = thread_->run(
        [context = context_, result, name = std::string(event)] {
          ca_context_cancel(context->handle, kStrokeId);
          *result = ca_context_play(context->handle, kStrokeId, CA_PROP_EVENT_ID, name.c_str(),
                                    CA_PROP_EVENT_DESCRIPTION, "Minutka", nullptr);
          keepSoundModulesLoaded();  // ALSA loads its plug-ins as a sound starts
        },
        kDriverPatience);
    if (!answered) return SoundStart::NoAnswer;
    switch (*result) {
      case CA_SUCCESS:
        return SoundStart::Playing;
      case CA_ERROR_NOTFOUND:
        return SoundStart::NoSuchSound;
      default:
        return SoundStart::Failed;
    }
  }

  void silence() override {
    thread_->post([context = context_] { ca_context_cancel(context->handle, kStrokeId); });
  }

 private:
  std::unique_ptr<JobThread> thread_;
  std::shared_ptr<Context> context_;
};

}  // namespace

OpenedDriver CanberraDrivers::open(std::string_view driver) {
  auto thread = std::make_unique<JobThread>();
  auto context = std::make_shared<Context>();
  auto opened = std::make_shared<bool>(false);
  const bool answered = thread->run(
      [context, opened, name = std::string(driver)] {
        if (ca_context_create(&context->handle) != CA_SUCCESS) {
          context->handle = nullptr;
          return;
        }
        const bool open = ca_context_set_driver(context->handle, name.c_str()) == CA_SUCCESS &&
                          ca_context_change_props(context->handle, CA_PROP_APPLICATION_NAME,
                                                  "minutka", nullptr) == CA_SUCCESS &&
                          ca_context_open(context->handle) == CA_SUCCESS;
        keepSoundModulesLoaded();  // a failed open may leave the client's threads behind
        if (!open) return;
        if (name == "alsa") quietAlsa();
        *opened = true;
      },
      kDriverPatience);
  if (!answered || !*opened) {
    thread->post([context] { context->destroy(); });
    return {nullptr, answered};
  }
  return {std::make_unique<CanberraOutput>(std::move(thread), std::move(context)), true};
}

}  // namespace desktop
