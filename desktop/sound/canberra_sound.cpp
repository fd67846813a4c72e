#include "desktop/sound/canberra_sound.h"

#include <canberra.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/sound/job_thread.h"

namespace desktop {
namespace {

// The sound a stroke plays, so that the next stroke and the silence can end it.
constexpr std::uint32_t kStrokeId = 1;

// libcanberra loads and unloads each context's driver module with libltdl, whose state is
// global and unlocked, and its contexts start threads that load ALSA's plug-ins; two driver
// threads inside it at once race on all of that. So one call into libcanberra runs at a
// time in the whole process, whichever driver's thread makes it. A call stuck on a frozen
// server keeps the others waiting; their callers give up on them after kDriverPatience as
// they do on the stuck one.
constinit std::mutex canberraCalls;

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

// Called with canberraCalls held. The loader's list is only read while the loader walks it:
// dlopen inside that walk would take the loader's lock again, against a thread of the
// sound library that unloads a module at the same moment.
void keepSoundModulesLoaded() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* modules) {
        if (info->dlpi_name != nullptr && isSoundModule(info->dlpi_name)) {
          static_cast<std::vector<std::string>*>(modules)->emplace_back(info->dlpi_name);
        }
        return 0;
      },
      &loaded);
  static std::set<std::string> kept;  // a path once kept is never unloaded, so never again
  for (std::string& path : loaded) {
    if (kept.contains(path)) continue;
    // Marks the object loaded already as never to be unloaded; the handle counts one more
    // reference, which is never given back.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr) {
      kept.insert(std::move(path));
    }
  }
}

// A sound server keeps a sample it was given in its cache; each stroke then only asks it
// to play the sample, rather than decoding the theme's file afresh in this process. The
// cache outlives the program, and so would a sample it plays: only a cancel ends it.
constexpr const char* kCached = "permanent";

// An event no sound theme has. Asking the server's cache for it is answered only after the
// server has taken every request sent before, as it takes them in order.
constexpr const char* kNoSuchEvent = "minutkaroundtrip";

// libcanberra's context, made, used and destroyed on one driver thread only, and always
// under canberraCalls.
struct Context {
  ca_context* handle = nullptr;
  bool opened = false;

  // The cancel is only sent, and the connection's end would drop it unsent: the round trip
  // waits until the server has taken it, so that a cached sample stops with the program.
  void destroy() {
    if (handle == nullptr) return;
    if (opened) {
      ca_context_cancel(handle, kStrokeId);
      ca_context_play(handle, kStrokeId + 1, CA_PROP_EVENT_ID, kNoSuchEvent,
                      CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
    }
    ca_context_destroy(handle);
    handle = nullptr;
  }
};

class CanberraOutput final : public SoundOutput {
 public:
  CanberraOutput(std::unique_ptr<JobThread> thread, std::shared_ptr<Context> context)
      : thread_(std::move(thread)), context_(std::move(context)) {}
  // Destroying the context ends what it plays. The thread does it, however late.
  ~CanberraOutput() override {
    thread_->post([context = context_] {
      const std::lock_guard calls(canberraCalls);
      context->destroy();
    });
  }
  CanberraOutput(const CanberraOutput&) = delete;
  CanberraOutput& operator=(const CanberraOutput&) = delete;

  SoundStarted play(std::string_view event) override {
    auto result = std::make_shared<int>(CA_SUCCESS);
    // ca_context_play returns once the sound has started: the drivers play it on threads of
    // their own. The ALSA driver reports a missing device and a missing sound file alike,
    // and streams the file each time: it has no cache.
    const bool answered = thread_->run(
        [context = context_, result, name = std::string(event)] {
          const std::lock_guard calls(canberraCalls);
          ca_context_cancel(context->handle, kStrokeId);
          *result = ca_context_play(context->handle, kStrokeId, CA_PROP_EVENT_ID, name.c_str(),
                                    CA_PROP_EVENT_DESCRIPTION, "Minutka",
                                    CA_PROP_CANBERRA_CACHE_CONTROL, kCached, nullptr);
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
        return {SoundStart::Failed, ca_strerror(*result)};
    }
  }

  void silence() override {
    thread_->post([context = context_] {
      const std::lock_guard calls(canberraCalls);
      ca_context_cancel(context->handle, kStrokeId);
    });
  }

 private:
  std::unique_ptr<JobThread> thread_;
  std::shared_ptr<Context> context_;
};

}  // namespace

OpenedDriver CanberraDrivers::open(std::string_view driver) {
  auto thread = std::make_unique<JobThread>();
  auto context = std::make_shared<Context>();
  auto result = std::make_shared<int>(CA_SUCCESS);
  const bool answered = thread->run(
      [context, result, name = std::string(driver)] {
        const std::lock_guard calls(canberraCalls);
        int& error = *result;
        error = ca_context_create(&context->handle);
        if (error != CA_SUCCESS) {
          context->handle = nullptr;
          return;
        }
        error = ca_context_set_driver(context->handle, name.c_str());
        if (error == CA_SUCCESS) {
          error = ca_context_change_props(context->handle, CA_PROP_APPLICATION_NAME, "minutka",
                                          nullptr);
        }
        if (error == CA_SUCCESS) error = ca_context_open(context->handle);
        keepSoundModulesLoaded();  // a failed open may leave the client's threads behind
        context->opened = error == CA_SUCCESS;
        if (context->opened && name == "alsa") quietAlsa();
      },
      kDriverPatience);
  if (!answered || *result != CA_SUCCESS) {
    thread->post([context] {
      const std::lock_guard calls(canberraCalls);
      context->destroy();
    });
    return {nullptr, answered, answered ? ca_strerror(*result) : std::string()};
  }
  return {std::make_unique<CanberraOutput>(std::move(thread), std::move(context)), true, {}};
}

}  // namespace desktop
