#pragma once
// Turkish texts of the UI toolkit: Qt's own Turkish translation, with the program's own
// wording from "DElsttrk.ini" on top.
//
// DElsttrk.ini: "[context]" sections of the toolkit, "source text=Turkish text" lines, ";"
// comments and empty lines. UTF-8 with a byte order mark, otherwise the ANSI code page.
#include "core/util/KodSayfasi.h"

#include <QHash>
#include <QString>
#include <QTranslator>

class TDilCevirici : public QTranslator {
    Q_OBJECT
public:
    static constexpr const char* DosyaAdi = "DElsttrk.ini";

    explicit TDilCevirici(QObject* parent = nullptr);

    // Qt's own Turkish texts (qtbase_tr) from the folder, or from Qt's translations folder.
    // False when none is found; the overrides still work.
    bool QtCevirisiYukle(const QString& folder = {});
    // Reads the overrides. Throws util::UtilError naming the file and the line when the file is
    // missing or a line is neither a section, a "text=text" pair, a comment nor empty; the
    // overrides read before stay unchanged then.
    void DosyaYukle(const QString& path, const util::KodSayfasi& kp = util::KodSayfasi::cp1254());

    int OzelMetinSayisi() const;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    QTranslator qt_;
    bool qtYuklu_ = false;
    QHash<QString, QHash<QString, QString>> ozel_; // context -> source -> text
};
