/*
 * Shared by both search benchmarks: a fixed set of searches resolved against the scale-100
 * reference database, the direct procedure call with the values the page sends, and a millisecond
 * timer. A caller first gets the database path from veriDosyasi, which generates the file when it
 * is not current. It then opens a session on that file and takes the search list from aramalar.
 * For each entry it times procedure, or its own path, with timeMs. The criteria travel in a
 * Kriter, and its empty fields are bound as empty strings.
 */
#pragma once
// What both search benchmarks share: the fixed list of searches (so that their figures compare),
// the procedure call with the values the page sends, the scale-100 database and the timing helpers.
#include "../common/Medyan.h"
#include "core/sql/Search.h"
#include "db/Query.h"
#include "db/Session.h"
#include "server/DemoData.h"
#include "server/ReferenceDatabase.h"
#include "server/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace aramaseti {

// The generator is given this date as its reference date. The benchmarks set their manual clocks
// to the same day, so the generated data and the session agree on "today".
inline const QDate kReferenceDate(2026, 12, 1);

// Criteria as the page holds them. anaGrup may carry a trailing "%" pattern, as in "SO%", and
// altGrup1 is a whole sub-category code.
struct Kriter {
    QString metin, marka, anaGrup, altGrup1, aracMarka, aracModel;
};

struct Search {
    QString name;
    Kriter k;
    bool text; // a quick-text search (the 20x goal applies)
};

// Wall time of a single call of f, converted from nanoseconds, so 2 500 000 ns gives 2.5 ms. There
// is no warm-up or repetition here; callers run it several times and take medians.
inline double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The procedure alone, with the values the page sends for these criteria.
inline db::RowSet procedure(db::Session& s, const Kriter& k)
{
    // Only the six Kriter fields vary between calls. The customer code, the blank filters and the
    // three false flags are the same on every call, so differences between searches come from the
    // criteria alone.
    db::Query q(s, sql::search::qryListe);
    q.bind("METIN", k.metin);
    q.bind("MARKA", k.marka);
    q.bind("CARIKOD", QStringLiteral("C00001"));
    q.bind("ANAGRUP", k.anaGrup);
    q.bind("ALTGRUP1", k.altGrup1);
    q.bind("ALTGRUP2", QStringLiteral(""));
    q.bind("ARACMARKA", k.aracMarka);
    q.bind("ARACMODEL", k.aracModel);
    q.bind("MUADIL", QStringLiteral(""));
    q.bind("TAMAMLAYICI", QStringLiteral(""));
    q.bind("STOKDURUM", QStringLiteral(""));
    q.bind("KMP", false);
    q.bind("YENI", false);
    q.bind("ISPLASIYER", false);
    return q.open();
}

// The scale-100 reference database named after dosyaAdi (in the build folder unless given),
// generated on first use.
inline QString veriDosyasi(const QString& verilen, const char* dosyaAdi)
{
    // An explicit path is used as given. Otherwise the name joins dosyaAdi, the generator version
    // and the schema fingerprint, so a change to either produces a new file name instead of
    // reusing an older file.
    QString data = verilen;
    if (data.isEmpty()) {
        QDir().mkpath(QStringLiteral(LISTE_BENCH_DATA));
        data = QDir(QStringLiteral(LISTE_BENCH_DATA))
                   .filePath(QStringLiteral("%1-s100-g%2-%3.db")
                                 .arg(QString::fromLatin1(dosyaAdi))
                                 .arg(server::kGeneratorVersion)
                                 .arg(QString::fromLatin1(server::schema::fingerprint())));
    }
    // Generating at scale 100 takes long, so a line is printed and flushed before it starts. That
    // way the wait is visible even when output is buffered.
    if (!server::ReferenceDatabase::isCurrent(data)) {
        std::printf("generating %s (scale 100) ...\n", qPrintable(data));
        std::fflush(stdout);
        server::DemoOptions o;
        o.scale = 100;
        o.referenceDate = kReferenceDate;
        const double ms = timeMs([&] { server::ReferenceDatabase::create(data, o); });
        // timeMs returns milliseconds, so dividing by 1000 prints whole seconds.
        std::printf("generated in %.0f s\n", ms / 1000);
    }
    return data;
}

// The fixed searches, with codes of this data picked the same way on every run.
inline std::vector<Search> aramalar(db::Session& s)
{
    // Returns the first column of the first row, or an empty string when the query finds no row.
    // An empty code makes every search derived from it below empty too.
    const auto firstOf = [&s](const char* sql) {
        db::Query q(s, QString::fromUtf8(sql));
        const db::RowSet r = q.open();
        return r.isEmpty() ? QString() : r.value(0, 0).toString();
    };
    // Removes every character other than ASCII letters and digits, so "AB 12/3" becomes "AB123".
    const auto compactCode = [](QString c) {
        c.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        return c;
    };
    const auto byText = [](const QString& metin, const QString& marka = {}) {
        Kriter k;
        k.metin = metin;
        k.marka = marka;
        return k;
    };
    const auto byCategory = [](const QString& anaGrup, const QString& altGrup1) {
        Kriter k;
        k.anaGrup = anaGrup;
        k.altGrup1 = altGrup1;
        return k;
    };
    const auto byVehicle = [](const QString& make, const QString& model) {
        Kriter k;
        k.aracMarka = make;
        k.aracModel = model;
        return k;
    };

    // Codes are picked at fixed offsets in STOK_KODU order, or INCKEYNO order for OEM numbers, so
    // the same generated data yields the same codes on every run. The BOSCH pick is limited to
    // codes starting "0 986 ", so it contains blanks.
    const QString bosch = firstOf("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'BOSCH' AND STOK_KODU LIKE '0 986 %'"
                                  " ORDER BY STOK_KODU LIMIT 1 OFFSET 500");
    const QString trw = firstOf("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'TRW' ORDER BY STOK_KODU LIMIT 1 OFFSET 300");
    const QString mann = firstOf("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'MANN-FILTER' ORDER BY STOK_KODU"
                                 " LIMIT 1 OFFSET 200");
    const QString oem = firstOf("SELECT OEM_KODU FROM TB_STOKOEM WHERE ARAC_MARKA = 'VOLKSWAGEN' ORDER BY INCKEYNO"
                                " LIMIT 1 OFFSET 1000");
    // Text searches are cut from those codes. For a compact code of ten characters, left(7) is
    // characters 1 to 7, mid(3, 5) characters 4 to 8 and right(4) the last four. The blank variant
    // joins mid(1, 3) and mid(4, 3) with a space. Only the last four entries, category and
    // vehicle, are marked non-text.
    return {
        {"code as stored", byText(bosch), true},
        {"code without blanks", byText(compactCode(bosch)), true},
        {"partial code", byText(compactCode(bosch).left(7)), true},
        {"partial code, blanks", byText(bosch.left(9)), true},
        {"code of another brand", byText(trw), true},
        {"code with slash", byText(mann), true},
        {"OEM number", byText(compactCode(oem)), true},
        {"partial OEM number", byText(oem.left(7)), true},
        {"middle of a code", byText(compactCode(bosch).mid(3, 5)), true},
        {"end of a code", byText(compactCode(trw).right(4)), true},
        {"middle of a code, blanks", byText(compactCode(bosch).mid(1, 3) + " " + compactCode(bosch).mid(4, 3)), true},
        {"middle of an OEM number", byText(compactCode(oem).mid(3, 6)), true},
        {"middle of a name word", byText(QStringLiteral("incak")), true},
        {"name word", byText(QStringLiteral("balata")), true},
        {"name words", byText(QStringLiteral("fren diski ön")), true},
        {"name and vehicle", byText(QStringLiteral("amortisör arka egea")), true},
        {"name, model and variant", byText(QStringLiteral("far sol clio")), true},
        {"two words, Turkish letters", byText(QStringLiteral("yağ filtresi")), true},
        {"misspelling", byText(QStringLiteral("balta ön")), true},
        {"misspelling, two words", byText(QStringLiteral("devir daim pompası")), true},
        {"misspelling, dotted I", byText(QStringLiteral("TİRİGER seti")), true},
        {"supplier and text", byText(QStringLiteral("balata"), QStringLiteral("BOSCH")), true},
        {"supplier and text 2", byText(QStringLiteral("rulman"), QStringLiteral("SKF")), true},
        {"part of a supplier and text", byText(QStringLiteral("salıncak"), QStringLiteral("STEIN")), true},
        {"category only", byCategory(QStringLiteral("SO%"), {}), false},
        {"sub-category only", byCategory({}, QStringLiteral("FR03")), false},
        {"vehicle make and model", byVehicle(QStringLiteral("FIAT"), QStringLiteral("EGEA 1.3 MULTIJET")), false},
        {"vehicle make and model 2", byVehicle(QStringLiteral("RENAULT"), QStringLiteral("CLIO IV 1.5 DCI")), false},
    };
}

} // namespace aramaseti
