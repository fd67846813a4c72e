#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

// The options of every Qt program, read from argv by QGuiApplication, QApplication and
// the X11 plugin (which also takes the X names -display, -geometry, -title, -icon). They
// are accepted here so that they reach Qt unchanged, and kept out of --help; the manual
// page lists them.
struct QtOption {
  const char* name;
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowtitle", true},
    {"qwindowicon", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"testability", false},
    {"qmljsdebugger", true},
};

constexpr int kCommandLineMistake = 2;

// False when the text could not be written (a closed pipe, a full disk).
bool print(std::FILE* stream, const QString& text) {
  return std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

int answered(std::FILE* stream, const QString& text, int status) {
  return print(stream, text) ? status : EXIT_FAILURE;
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
  QCommandLineParser parser;
  // Qt's options are words after a single dash (-platform), so no option is a bundle of
  // one-letter ones.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "A kitchen timer in one small window with Czech texts.\n"
      "Also takes the standard options of Qt programs, such as -platform and -style;\n"
      "see minutka(1)."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print a summary of the options and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the name and version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name));
    if (qt.takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  // The parser knows the program's name only from an application object, which does not
  // exist yet.
  const QString usage =
      parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("minutka"));

  QString mistake;
  if (!parser.parse(arguments)) {
    mistake = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    mistake = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  }
  if (!mistake.isEmpty()) {
    return answered(stderr, QStringLiteral("minutka: %1\n").arg(mistake) + usage,
                    kCommandLineMistake);
  }
  if (parser.isSet(help)) return answered(stdout, usage, EXIT_SUCCESS);
  if (parser.isSet(version)) {
    return answered(stdout, QStringLiteral("minutka " MINUTKA_VERSION "\n"), EXIT_SUCCESS);
  }
  return std::nullopt;
}

}  // namespace app
