#include "desktop/sound/background_sound.h"

#include <QMetaObject>

namespace ui {

BackgroundSound::BackgroundSound() {
  thread_.setObjectName(QStringLiteral("sound"));
  worker_.moveToThread(&thread_);
}

BackgroundSound::~BackgroundSound() {
  // Lets a sound being started finish starting; the drivers end what plays when sound_ goes.
  thread_.quit();
  thread_.wait();
}

void BackgroundSound::play() {
  if (!thread_.isRunning()) thread_.start();
  QMetaObject::invokeMethod(
      &worker_, [this] { sound_.play(); }, Qt::QueuedConnection);
}

}  // namespace ui
