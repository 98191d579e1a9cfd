// ListeVeritabani: writes a reference distributor database with demo data, for the demo and
// the benchmarks; "ListeVeritabani sql" runs T-SQL against such a file (see SqlConsole.h).
#include "server/DemoPersonas.h"
#include "server/ReferenceDatabase.h"
#include "server/SqlConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

// Checks the first argument before any Qt application object exists.
int main(int argc, char** argv)
{
    // "sql" runs the console on a plain QCoreApplication. mid(2) drops the program name and "sql",
    // so sqlCommand sees only its own arguments.
    if (argc > 1 && qstrcmp(argv[1], "sql") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout), err(stderr);
        return server::sqlCommand(app.arguments().mid(2), out, err);
    }
    // Captions on the generated pictures need fonts, which need a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built only after QT_QPA_PLATFORM is set, since the platform is picked when the application
    // object is constructed.
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Writes a reference distributor database with demo data."));
    p.addHelpOption();
    p.addOption({QStringLiteral("out"), QStringLiteral("Database file to write (replaced)."), QStringLiteral("file")});
    p.addOption({QStringLiteral("scale"), QStringLiteral("Scale factor: 1 = a few thousand products."),
                 QStringLiteral("N"), QStringLiteral("1")});
    p.addOption({QStringLiteral("date"), QStringLiteral("Reference date of the data (default: today)."),
                 QStringLiteral("yyyy-MM-dd")});
    p.addOption({QStringLiteral("web"),
                 QStringLiteral("Base address of the distributor's web pages (the demo serves them locally)."),
                 QStringLiteral("url")});
    // Handles --help itself and exits on unknown options, before anything below runs.
    p.process(app);

    const QString out = p.value(QStringLiteral("out"));
    bool ok = false;
    const int scale = p.value(QStringLiteral("scale")).toInt(&ok);
    // --out is required and --scale (default "1") must be a whole number from 1 to 1000. Otherwise
    // the usage for both modes goes to standard error with exit code 2.
    if (out.isEmpty() || !ok || scale < 1 || scale > 1000) {
        std::fprintf(stderr, "usage: ListeVeritabani --out <file.db> [--scale 1..1000] [--date yyyy-MM-dd] [--web <url>]\n"
                             "       ListeVeritabani sql --db <file.db> \"T-SQL text\" [--param NAME=value ...]\n");
        return 2;
    }
    server::DemoOptions o;
    o.scale = scale;
    // Today is the default reference date; --date replaces it and must match yyyy-MM-dd exactly,
    // or the program exits with 2.
    o.referenceDate = QDate::currentDate();
    o.webAddress = p.value(QStringLiteral("web"));
    if (p.isSet(QStringLiteral("date"))) {
        o.referenceDate = QDate::fromString(p.value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        if (!o.referenceDate.isValid()) {
            std::fprintf(stderr, "invalid --date\n");
            return 2;
        }
    }
    try {
        QElapsedTimer t;
        t.start();
        // Timed from before create, so the printed seconds cover the whole database build.
        const server::DemoCounts c = server::ReferenceDatabase::create(out, o);
        std::printf("%s: %d products, %d customers, %d salesmen, %d ERP orders, %d documents, %d stock movements"
                    " (%.1f s)\n",
                    qPrintable(out), c.products, c.customers, c.salesmen, c.orders, c.invoices, c.movements,
                    t.elapsed() / 1000.0);
        // Lists each demo persona's code, password and terminal after the counts.
        for (const server::demo::Persona& persona : server::demo::kPersonas)
            std::printf("  %-8s password %-10s terminal %2d  %s\n", persona.code, persona.password, persona.terminal,
                        persona.what);
    } catch (const std::exception& e) {
        // Any std::exception from the build ends with exit code 1.
        std::fprintf(stderr, "ListeVeritabani: %s\n", e.what());
        return 1;
    }
    return 0;
}
