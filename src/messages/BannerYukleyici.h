#pragma once
// The banner tables and the threads that fill them.
//
// A banner table (memBannerLeft, memBannerRight, memFooterData) holds the active pictures of one
// series with a current row. A loader thread fills it over a database connection of its own (never
// the program's session) while the table is detached from its picture box; the main thread reads
// it again only after the loader's end event has re-attached it. The table keeps the pictures as
// they came (compressed); only the picture on show is decoded, by the main thread.
#include "db/Embedded.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace db { class Query; }

namespace mesajlar {

struct TBannerSatiri {
    int INCKEYNO = 0;
    QByteArray RESIM;  // JPEG as stored; empty when refused
    QString ARAMATEXT; // search text of a search banner
    QString MARKA;     // supplier of a search banner
    QString LINK;      // address of a web link banner
    QString ISLINK;    // "A" search banner, "W" web link banner
};

class TBannerTablosu {
public:
    // Pictures held by one table at most; rows beyond are dropped (and logged) so that a series
    // never takes more memory than this.
    static constexpr qint64 kEnBuyukToplamBayt = 64LL * 1024 * 1024;

    // azalan: kept in descending INCKEYNO order (the footer), else ascending.
    TBannerTablosu(QString ad, bool azalan) : ad_(std::move(ad)), azalan_(azalan) {}

    const QString& ad() const { return ad_; }

    // Open: filled by a loader at least once (it stays open while a loader refills it).
    bool Active() const { return acik_; }
    // Closes and opens it again, empty.
    void Bosalt();
    // Appends a row; false when the table's memory limit leaves no room for its picture.
    bool Ekle(TBannerSatiri satir);
    // Puts the rows into the table's order and makes the first row current.
    void Sirala();

    int RecordCount() const { return int(satirlar_.size()); }
    bool IsEmpty() const { return satirlar_.empty(); }
    int RecNo() const { return konum_; } // 0-based; -1 when empty
    const TBannerSatiri* Current() const;
    const std::vector<TBannerSatiri>& Satirlar() const { return satirlar_; }
    qint64 ToplamBayt() const { return bayt_; }

    void First();
    // One row on; past the last row back to the first.
    void Next();
    // One row back; before the first row on to the last.
    void Prior();

private:
    QString ad_;
    bool azalan_;
    bool acik_ = false;
    std::vector<TBannerSatiri> satirlar_;
    int konum_ = -1;
    qint64 bayt_ = 0;
};

// Common part of the two loaders: connect with the banner connection string, empty the table,
// count the active rows, fetch them in pages of ten, and always go to the first row and close the
// connection. Errors end the thread; Hata() tells what went wrong. The thread frees itself when it
// has finished and its end event has run.
class TResimYukleyici : public QThread {
    Q_OBJECT
public:
    TResimYukleyici(QString fConstr, std::shared_ptr<const db::EmbeddedEnvironment> env,
                    std::shared_ptr<TBannerTablosu> fmemData, QObject* parent = nullptr);

    const QString fConstr;
    const std::shared_ptr<TBannerTablosu> fmemData;

    // Asks the thread to stop before its next page (closing the program).
    void Iptal() { iptal_->store(true); }
    bool IptalEdildi() const { return iptal_->load(); }
    // The error that ended the run; empty after a complete load. Read after the thread finished.
    QString Hata() const { return hata_; }
    int Sayfalar() const { return sayfalar_; } // pages fetched

    // Pages of the count: one up to 10 rows, else count / 10 + 1.
    static int SayfaSayisi(int adet) { return adet <= 10 ? 1 : adet / 10 + 1; }

protected:
    void run() override;
    virtual QString sayimMetni() const = 0;
    virtual QString sayfaMetni() const = 0;
    virtual void bagla(db::Query& q) const { Q_UNUSED(q); }
    virtual QString resimAdi(int inckeyno) const = 0;

private:
    std::shared_ptr<const db::EmbeddedEnvironment> env_;
    std::shared_ptr<std::atomic_bool> iptal_ = std::make_shared<std::atomic_bool>(false);
    QString hata_;
    int sayfalar_ = 0;
};

// Loader of a top banner series; fBannerLR "L" or "R".
class TBannerThread final : public TResimYukleyici {
    Q_OBJECT
public:
    TBannerThread(QString fConstr, std::shared_ptr<const db::EmbeddedEnvironment> env, QString fBannerLR,
                  std::shared_ptr<TBannerTablosu> fmemData, QObject* parent = nullptr);
    const QString fBannerLR;

protected:
    QString sayimMetni() const override;
    QString sayfaMetni() const override;
    void bagla(db::Query& q) const override;
    QString resimAdi(int inckeyno) const override;
};

// Loader of the footer strip.
class TFooterThread final : public TResimYukleyici {
    Q_OBJECT
public:
    TFooterThread(QString fConstr, std::shared_ptr<const db::EmbeddedEnvironment> env,
                  std::shared_ptr<TBannerTablosu> fmemData, QObject* parent = nullptr);

protected:
    QString sayimMetni() const override;
    QString sayfaMetni() const override;
    QString resimAdi(int inckeyno) const override;
};

} // namespace mesajlar
