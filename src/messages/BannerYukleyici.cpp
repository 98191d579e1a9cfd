/*
 * Fills and walks the banner tables, and runs the loader threads that fill them. A table keeps its
 * rows in a vector with a current position and a running byte total. Ekle enforces the memory
 * limit, Sirala orders the rows and rewinds, and First, Next and Prior move with wrap-around. A
 * loader's run counts the active rows, fetches them page by page into its table, then sorts the
 * table and closes its own connection; the subclasses only supply the statements, the binding and
 * the log name.
 */
#include "messages/BannerYukleyici.h"

#include "core/sql/Messages.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Session.h"
#include "messages/Resim.h"

#include <algorithm>

namespace mesajlar {

// ---- table ---------------------------------------------------------------------------------

void TBannerTablosu::Bosalt()
{
    // shrink_to_fit gives back the vector's storage, so a reload does not keep the previous
    // series' capacity. acik_ turns true here, which is what Active reports.
    satirlar_.clear();
    satirlar_.shrink_to_fit();
    konum_ = -1;
    bayt_ = 0;
    acik_ = true;
}

bool TBannerTablosu::Ekle(TBannerSatiri satir)
{
    // The check uses the total before this row: at 63 MiB held, a 2 MiB picture makes 65 MiB,
    // which is over the 64 MiB limit, so the row is refused and nothing changes. A row whose
    // picture was cleared adds nothing and always fits.
    if (bayt_ + satir.RESIM.size() > kEnBuyukToplamBayt)
        return false;
    bayt_ += satir.RESIM.size();
    satirlar_.push_back(std::move(satir));
    if (konum_ < 0)
        konum_ = 0;
    return true;
}

void TBannerTablosu::Sirala()
{
    // stable_sort keeps rows with equal INCKEYNO in fetch order.
    std::stable_sort(satirlar_.begin(), satirlar_.end(), [this](const TBannerSatiri& a, const TBannerSatiri& b) {
        return azalan_ ? a.INCKEYNO > b.INCKEYNO : a.INCKEYNO < b.INCKEYNO;
    });
    // Sorting moves rows under the position, so the position is reset to the first row, or to -1
    // when the table is empty.
    First();
}

const TBannerSatiri* TBannerTablosu::Current() const
{
    return konum_ >= 0 && konum_ < int(satirlar_.size()) ? &satirlar_[size_t(konum_)] : nullptr;
}

void TBannerTablosu::First()
{
    konum_ = satirlar_.empty() ? -1 : 0;
}

void TBannerTablosu::Next()
{
    if (satirlar_.empty())
        return;
    konum_ = konum_ + 1 >= int(satirlar_.size()) ? 0 : konum_ + 1;
}

void TBannerTablosu::Prior()
{
    if (satirlar_.empty())
        return;
    // Wraps backwards: position 0 (or -1) goes to the last row, which is 2 when there are three
    // rows.
    konum_ = konum_ <= 0 ? int(satirlar_.size()) - 1 : konum_ - 1;
}

// ---- loaders -------------------------------------------------------------------------------

TResimYukleyici::TResimYukleyici(QString constr, std::shared_ptr<const db::EmbeddedEnvironment> env,
                                 std::shared_ptr<TBannerTablosu> memData, QObject* parent)
    : QThread(parent), fConstr(std::move(constr)), fmemData(std::move(memData)), env_(std::move(env))
{
}

void TResimYukleyici::run()
{
    // The connection lives and dies on this thread; the program's session is never touched.
    db::Session baglanti(env_);
    try {
        baglanti.open(fConstr);
        // The table is emptied only after the connection opened; if open throws, the earlier rows
        // stay and are only re-sorted below.
        fmemData->Bosalt();
        db::Query sayim(baglanti, sayimMetni());
        bagla(sayim);
        const db::RowSet r = sayim.open();
        // The count is the first column of the first row; an empty result, or one with no columns,
        // counts as 0 and no page is fetched.
        const int adet = r.isEmpty() || r.columnCount() == 0 ? 0 : r.value(0, 0).toInt();
        bool dolu = false;
        if (adet > 0) {
            // E.g. 25 rows give 25 / 10 + 1 = 3 pages, fetched with IPOS 0, 10 and 20.
            const int sayfa = SayfaSayisi(adet);
            for (int p = 0; p < sayfa && !dolu; ++p) {
                // Cancellation is checked only between pages, so a page already requested is read
                // to its end.
                if (IptalEdildi())
                    break;
                db::Query q(baglanti, sayfaMetni());
                bagla(q);
                q.bind(QStringLiteral("IPOS"), p * 10);
                db::RowSet satirlar = q.open();
                ++sayfalar_;
                for (bool var = satirlar.first(); var && !dolu; var = satirlar.next()) {
                    TBannerSatiri s;
                    s.INCKEYNO = satirlar.asInt(QStringLiteral("INCKEYNO"));
                    s.RESIM = satirlar.field(QStringLiteral("RESIM")).toByteArray();
                    s.ARAMATEXT = satirlar.asString(QStringLiteral("ARAMATEXT"));
                    s.MARKA = satirlar.asString(QStringLiteral("MARKA"));
                    s.LINK = satirlar.asString(QStringLiteral("LINK"));
                    s.ISLINK = satirlar.asString(QStringLiteral("ISLINK"));
                    // An oversized picture is dropped but its row is kept with an empty RESIM, so
                    // its search or link data stays in the series.
                    if (s.RESIM.size() > kResimEnBuyukBayt) {
                        qCWarning(lcMesajlar).noquote() << resimAdi(s.INCKEYNO) << ": picture refused,"
                                                        << s.RESIM.size() << "bytes is over the limit";
                        s.RESIM.clear();
                    }
                    // Once the byte limit refuses a row, dolu ends both the row loop and the page
                    // loop.
                    if (!fmemData->Ekle(s)) {
                        qCWarning(lcMesajlar).noquote() << fmemData->ad() << ": the pictures fill the memory limit;"
                                                        << "the rest of the series is left out";
                        dolu = true;
                    }
                }
            }
        }
    } catch (const db::DbError& e) {
        hata_ = e.message();
    } catch (const std::exception& e) {
        hata_ = QString::fromLocal8Bit(e.what());
    }
    if (!hata_.isEmpty())
        qCWarning(lcMesajlar).noquote() << fmemData->ad() << ": loading ended:" << hata_;
    // This runs after success, error or cancellation alike, so the table always ends in order with
    // its first row current.
    fmemData->Sirala();
    baglanti.close();
}

TBannerThread::TBannerThread(QString constr, std::shared_ptr<const db::EmbeddedEnvironment> env, QString bannerLR,
                             std::shared_ptr<TBannerTablosu> memData, QObject* parent)
    : TResimYukleyici(std::move(constr), std::move(env), std::move(memData), parent), fBannerLR(std::move(bannerLR))
{
    setObjectName(QStringLiteral("TBannerThread") + fBannerLR);
}

QString TBannerThread::sayimMetni() const
{
    return QString::fromUtf8(sql::messages::BannerSayisi);
}

QString TBannerThread::sayfaMetni() const
{
    return QString::fromUtf8(sql::messages::BannerSayfasi);
}

void TBannerThread::bagla(db::Query& q) const
{
    // The same KONUM value is bound to the count statement and to every page statement, so each
    // loader reads only its own side.
    q.bind(QStringLiteral("KONUM"), fBannerLR);
}

QString TBannerThread::resimAdi(int inckeyno) const
{
    return QStringLiteral("banner %1 %2").arg(fBannerLR).arg(inckeyno);
}

TFooterThread::TFooterThread(QString constr, std::shared_ptr<const db::EmbeddedEnvironment> env,
                             std::shared_ptr<TBannerTablosu> memData, QObject* parent)
    : TResimYukleyici(std::move(constr), std::move(env), std::move(memData), parent)
{
    setObjectName(QStringLiteral("TFooterThread"));
}

QString TFooterThread::sayimMetni() const
{
    return QString::fromUtf8(sql::messages::FooterSayisi);
}

QString TFooterThread::sayfaMetni() const
{
    return QString::fromUtf8(sql::messages::FooterSayfasi);
}

QString TFooterThread::resimAdi(int inckeyno) const
{
    return QStringLiteral("footer %1").arg(inckeyno);
}

} // namespace mesajlar
