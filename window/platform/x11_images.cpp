/*
 * Sets Qt's variable against MIT-SHM; one already set, even to nothing, stays.
 */
#include "window/platform/x11_images.h"

#include <QByteArray>
#include <QtGlobal>

namespace window {

void preferImagesOverTheConnection() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

}  // namespace window
