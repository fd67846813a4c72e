/*
 * Shows the error's number and text in a modal box, whose nested event loop has to return before
 * exit() stops the application's.
 */
#include "window/errors/error_dialog.h"

#include <QApplication>
#include <QMessageBox>

namespace window {

void reportAndExit(const model::RuntimeError& error) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                        QStringLiteral("Run-time error '%1':\n\n%2")
                            .arg(error.number())
                            .arg(QString::fromUtf8(error.what())));
  QApplication::exit(1);
}

}  // namespace window
