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

// Fills `start` from --start or --egg; returns the mistake, or an empty text.
QString readStartRequest(const QCommandLineParser& parser, const QCommandLineOption& startOption,
                         const QCommandLineOption& eggOption, core::StartRequest& start) {
  const QStringList durations = parser.values(startOption);
  const QStringList eggs = parser.values(eggOption);
  if (!durations.isEmpty() && !eggs.isEmpty()) {
    return QStringLiteral("--start and --egg cannot be given together.");
  }
  if (durations.size() > 1 || eggs.size() > 1) {
    return QStringLiteral("--%1 can be given only once.").arg(eggs.isEmpty() ? u"start" : u"egg");
  }
  if (!durations.isEmpty()) {
    const core::DurationReading reading = core::readDuration(durations.first().toStdString());
    if (!reading.bars) {
      return QStringLiteral("Bad duration '%1' for --start: %2.")
          .arg(durations.first(), QString::fromStdString(reading.mistake));
    }
    start = *reading.bars;
  }
  if (!eggs.isEmpty()) {
    const auto egg = core::eggNamed(eggs.first().toStdString());
    if (!egg) {
      return QStringLiteral("Unknown egg '%1' for --egg: namekko, nahnilicku or natvrdo.")
          .arg(eggs.first());
    }
    start = *egg;
  }
  return {};
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv, core::StartRequest& start) {
  QCommandLineParser parser;
  // Qt's options are words after a single dash (-platform), so no option is a bundle of
  // one-letter ones.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "A kitchen timer in one small window with Czech texts.\n"
      "  minutka --start 5:00    opens it counting down five minutes\n"
      "  minutka --egg natvrdo   opens it boiling an egg hard\n"
      "Also takes the standard options of Qt programs, such as -platform and -style;\n"
      "see minutka(1)."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print a summary of the options and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the name and version and exit."));
  const QCommandLineOption startOption(
      QStringLiteral("start"),
      QStringLiteral("Open the window counting down DURATION, as setting the bars to it and "
                     "pressing START do: [[H:]MM:]SS or a number of seconds, at most 24 hours."),
      QStringLiteral("DURATION"));
  const QCommandLineOption eggOption(
      QStringLiteral("egg"),
      QStringLiteral("Open the window boiling an egg, as its button does: namekko, "
                     "nahnilicku or natvrdo (also as the labels spell them)."),
      QStringLiteral("NAME"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(startOption);
  parser.addOption(eggOption);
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
  } else {
    mistake = readStartRequest(parser, startOption, eggOption, start);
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
