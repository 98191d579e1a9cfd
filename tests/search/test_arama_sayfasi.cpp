// The search page over the reference database: what reaches the search procedure, the refusals,
// the messages, the firm variants, the log row, the history ring and the hidden criteria.
#include "AramaTest.h"

#include "core/util/Metin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace aramatest;
using namespace server::demo;

// Each case first clears the page, then applies only its own setter, searches, and reads one named
// parameter of the latest recorded procedure call. Case two, for example, expects the first real
// main category's value with a percent sign added, so "FR" would be sent as "FR%".
TEST(AramaSayfasi, CriteriaReachTheProcedureWithTheirPercentRules)
{
    Arama a;
    a->AramaListeleriniYukle();
    ASSERT_GT(a->cmbAna->count(), 1) << "main categories loaded after the blank item";
    // The blank first item carries a single space as its data, while the main-category parameter
    // for it is expected to be empty, so the blank is not passed on as it is.
    EXPECT_EQ(a->cmbAna->itemData(0).toString(), QStringLiteral(" "));
    // The value is captured before the loop, because each case clears the page and chooses index 1
    // again.
    const QString ana = a->cmbAna->itemData(1).toString();

    // A null expected value marks a case whose answer can only be known after the setter has
    // filled the sub-category list.
    struct Case {
        const char* what;
        std::function<void(TAramaSayfasi&)> set;
        const char* param;
        QString expected;
    };
    // An empty literal and a null QString are different here: the first case really expects an
    // empty string, while the third uses null to ask for the computed value.
    const Case cases[] = {
        {"blank main category sends nothing", [](TAramaSayfasi& s) { s.edtHizliArama->setText("FREN"); s.cmbAna->setCurrentIndex(0); },
         "ANAGRUP", QStringLiteral("")},
        {"a main category sends its value and %", [](TAramaSayfasi& s) { s.cmbAna->setCurrentIndex(1); }, "ANAGRUP",
         ana + QLatin1Char('%')},
        {"a sub-category never gets %", [](TAramaSayfasi& s) { s.cmbAna->setCurrentIndex(1); s.cmbAlt1->setCurrentIndex(0); },
         "ALTGRUP1", QString()},
        {"the blank status item sends one blank", [](TAramaSayfasi& s) { s.cmbDurum->setCurrentIndex(0); }, "STOKDURUM",
         QStringLiteral(" ")},
        {"a status item sends its code", [](TAramaSayfasi& s) { s.cmbDurum->setCurrentIndex(3); }, "STOKDURUM",
         QStringLiteral("S3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing between cases keeps one case's choices out of the next, since the same page is
        // reused for every case.
        a->actTemizleExecute();
        c.set(*a.s);
        a->actBulExecute();
        // Stops this case when no call was recorded, so the checks below never read a call from an
        // earlier case.
        ASSERT_FALSE(a.cagrilar->empty());
        QString expected = c.expected;
        // isNull is true only for the default-constructed QString of the sub-category case, not
        // for the empty literal of the first case.
        if (expected.isNull()) // the first sub-category of the chosen main category
            expected = a->cmbAlt1->itemData(0).toString();
        EXPECT_EQ(a.son().arg(c.param).toString(), expected);
        // Every text parameter is a string, an empty criterion included; never NULL.
        for (int i = 0; i < 11; ++i) {
            EXPECT_TRUE(a.son().args[size_t(i)].isValid() && !a.son().args[size_t(i)].isNull())
                << kParametreler[i] << " was NULL";
        }
    }
    // Across all cases no message box was raised; on failure the messages are joined with bars so
    // every one shows.
    EXPECT_TRUE(a.dialogs().messages().isEmpty()) << a.dialogs().messages().join(" | ").toStdString();
}

TEST(AramaSayfasi, BlankStatusItemCountsAsCriterionButIsNotLogged)
{
    Arama a;
    // A fresh page has nothing chosen, and the status box starts with no index rather than on its
    // blank item.
    EXPECT_FALSE(a->vrtkontrol());
    a->cmbDurum->setCurrentIndex(0);
    // Choosing the blank status item counts as a criterion, so the search below is not refused.
    EXPECT_TRUE(a->vrtkontrol());
    a->actBulExecute();
    EXPECT_EQ(a.son().arg("STOKDURUM").toString(), QStringLiteral(" "));
    EXPECT_EQ(a.logSayisi(), 1);
    // The blank status still writes a log row, but adds no piece to the criteria summary.
    EXPECT_EQ(a.sonLog("KISIT1"), QString());

    a->cmbDurum->setCurrentIndex(1);
    a->actBulExecute();
    // A real status item adds a "[label]->{value} " piece with its trailing space, the same shape
    // as the other summary pieces.
    EXPECT_EQ(a.sonLog("KISIT1"), QStringLiteral("[Stok Durumu]->{Var} "));
}

// Reading the table: without the reserve box Bolvu sends nothing, kolbent with the box sends "E"
// in both sub-category slots, Sivra puts the original code in the main-category slot and the group
// code in the first sub-category slot, and the lower-case "bolvu" row matches no firm.
TEST(AramaSayfasi, FirmVariantsOverrideTheGroupParameters)
{
    struct Case {
        const char* firma;
        bool ldYedek;
        const char* grupKodu;
        const char* orjinalKodu;
        const char* anaGrup;
        const char* altGrup1;
        const char* altGrup2;
    };
    // The group code is typed in every case; only the firms that read it send it on.
    const Case cases[] = {
        {"tavo", true, "GRP9", "OR77", "", "", ""},
        {"Bolvu", true, "GRP9", "OR77", "", "", "E"},
        {"Bolvu", false, "GRP9", "OR77", "", "", ""},
        {"kolbent", true, "GRP9", "", "", "E", "E"},
        {"kolbent", false, "", "", "", "", ""},
        {"kolbent", false, "GRP9", "", "", "", "E"}, // the code itself is not sent
        {"Sivra", false, "GRP9", "OR77", "OR77", "GRP9", ""},
        {"tunemra", true, "E", "", "", "E", ""},
        {"bolvu", true, "GRP9", "", "", "", ""}, // firm codes compare exactly
    };
    // One page serves every row; the firm is changed on the shared properties, which the search
    // reads each time it runs.
    Arama a;
    for (const Case& c : cases) {
        // Labels each row by firm, reserve flag and group code, e.g. "kolbent +LD GRP9", so a
        // failing row can be told apart from the others.
        SCOPED_TRACE(std::string(c.firma) + (c.ldYedek ? " +LD" : "") + " " + c.grupKodu);
        a.ctx().Properties().FCompanyBr = QString::fromLatin1(c.firma);
        // Clearing first ensures the boxes checked for one row do not carry over to the next.
        a->actTemizleExecute();
        a->edtHizliArama->setText(QStringLiteral("FREN"));
        a->chkLDYedek->setChecked(c.ldYedek);
        a->edtGrupKodu->setText(QString::fromLatin1(c.grupKodu));
        a->edtOrjinalKodu->setText(QString::fromLatin1(c.orjinalKodu));
        a->actBulExecute();
        EXPECT_EQ(a.son().arg("ANAGRUP").toString(), QString::fromLatin1(c.anaGrup));
        EXPECT_EQ(a.son().arg("ALTGRUP1").toString(), QString::fromLatin1(c.altGrup1));
        EXPECT_EQ(a.son().arg("ALTGRUP2").toString(), QString::fromLatin1(c.altGrup2));
    }
}

TEST(AramaSayfasi, NoResultMessageIsBuiltPieceByPiece)
{
    Arama a;
    a->AramaListeleriniYukle();
    ASSERT_GT(a->cmbMarka->count(), 1);
    // The text of the first real supplier, past the blank item, is what the message is expected to
    // begin with.
    const QString marka = a->cmbMarka->itemText(1);

    // Supplier, campaign and a text that finds nothing: the pieces keep their own blanks.
    a->cmbMarka->setCurrentIndex(1);
    a->chkKmp->setChecked(true);
    a->edtHizliArama->setText(QStringLiteral("QQZZXXWW"));
    a->actBulExecute();
    EXPECT_EQ(a->qryListeKayitSayisi(), 0);
    ASSERT_EQ(a.dialogs().messages().size(), 1);
    // Each piece brings its own leading and trailing blanks, so supplier, campaign and text pieces
    // meet with double spaces, and the ending " ürün bulunamadı.. " keeps its final blank.
    EXPECT_EQ(a.dialogs().lastMessage(),
              marka + QStringLiteral(" Markalı  Kampanyalı  QQZZXXWW aramalı  ürün bulunamadı.. "));
    EXPECT_EQ(a.dialogs().messageKinds().last(), 1);
    // The result count is logged as the text "0", not as an empty field.
    EXPECT_EQ(a.logSayisi(), 1) << "a search that found nothing is still logged";
    EXPECT_EQ(a.sonLog("SONUC"), QStringLiteral("0"));

    // New products alone.
    a.dialogs().clear();
    a->actTemizleExecute();
    a->chkYeni->setChecked(true);
    a->chkKmp->setChecked(true);
    a->edtHizliArama->setText(QStringLiteral("QQZZXXWW"));
    a->actBulExecute();
    // The campaign piece still comes before the new-products piece, although the new box was
    // checked first.
    EXPECT_EQ(a.dialogs().lastMessage(), QStringLiteral(" Kampanyalı  Yeni  QQZZXXWW aramalı  ürün bulunamadı.. "));

    // Categories alone: nothing found, nothing said.
    a.dialogs().clear();
    a->actTemizleExecute();
    a->cmbAna->setCurrentIndex(1);
    // Index -1 leaves no sub-category chosen, and the added item gives the second sub-category a
    // value that matches no product.
    a->cmbAlt1->setCurrentIndex(-1);
    a->cmbAlt2->addItem(QStringLiteral("YOK"), QStringLiteral("QQZZ"));
    a->cmbAlt2->setCurrentIndex(0);
    a->actBulExecute();
    EXPECT_EQ(a->qryListeKayitSayisi(), 0);
    // With only categories chosen, an empty result produces no message at all.
    EXPECT_TRUE(a.dialogs().messages().isEmpty()) << a.dialogs().lastMessage().toStdString();
}

TEST(AramaSayfasi, RightsAndCriteriaChecksComeInTheirOrder)
{
    {
        SCOPED_TRACE("customer without the search right");
        Arama a;
        a.ctx().ProgramUser().Aramayapsin = false;
        // With neither the right nor a criterion, only the rights message appears, so the rights
        // check runs before the criteria check.
        a->actBulExecute(); // no criterion either: the right is checked first
        EXPECT_EQ(a.dialogs().messages(), QStringList{QStringLiteral("Arama yapma yetkiniz bulunmamaktadır")});
        EXPECT_EQ(a.dialogs().messageKinds(), QList<int>{1});
        a->edtHizliArama->setText(QStringLiteral("FREN"));
        a->actBulExecute();
        // Even with a criterion the search is refused without calling the procedure or writing a
        // log row, and the Bul button is left enabled.
        EXPECT_TRUE(a.cagrilar->empty());
        EXPECT_EQ(a.logSayisi(), 0);
        EXPECT_TRUE(a->btnBul->isEnabled());
    }
    {
        SCOPED_TRACE("salesman without the search right");
        Arama a(kSalesman);
        a.ctx().ProgramUser().Aramayapsin = false;
        // For a salesman the missing search right is not checked; the criteria check is the first
        // to refuse.
        a->actBulExecute();
        EXPECT_EQ(a.dialogs().messages(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
        a->edtHizliArama->setText(QStringLiteral("FREN"));
        a->actBulExecute();
        ASSERT_EQ(a.cagrilar->size(), 1u);
        // The salesman flag is passed to the procedure as true.
        EXPECT_TRUE(a.son().arg("ISPLASIYER").toBool());
    }
    {
        SCOPED_TRACE("no criterion: no query, no log, no history");
        Arama a;
        a->actBulExecute();
        EXPECT_EQ(a.dialogs().messages(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
        EXPECT_TRUE(a.cagrilar->empty());
        EXPECT_EQ(a.logSayisi(), 0);
        // The newest history slot still equals a default TAramaKriteri, so a refused search is not
        // remembered.
        EXPECT_EQ(a->AramaGecmisi.slot(TAramaGecmisi::EnYeni), TAramaKriteri{});
    }
}

TEST(AramaSayfasi, LogRowCarriesUserTerminalSummaryCountAndActiveTime)
{
    {
        Arama a;
        a->AramaListeleriniYukle();
        // The active-time source is replaced so the logged minutes are a fixed 119 and do not
        // depend on the clock.
        a->AktifSureDakika = [] { return 119.0; };
        a->edtHizliArama->setText(QStringLiteral("FREN"));
        a->cmbAracMarka->setCurrentIndex(1);
        const QString make = a->cmbAracMarka->currentText();
        ASSERT_GT(a->cmbModel->count(), 0);
        a->cmbModel->setCurrentIndex(0);
        const QString model = a->cmbModel->currentText();
        // Status item 2 is the one logged as "Kritik" in the summary below.
        a->cmbDurum->setCurrentIndex(2);
        a->cmbMarka->setCurrentIndex(1);
        const QString marka = a->cmbMarka->currentText();
        a->cmbAna->setCurrentIndex(1);
        const QString ana = a->cmbAna->currentText();
        a->chkKmp->setChecked(true);
        a->chkYeni->setChecked(true);
        a->edtOrjinalKodu->setText(QStringLiteral("OR1"));
        a->edtGrupKodu->setText(QStringLiteral("G1"));
        a->actBulExecute();
        EXPECT_EQ(a.sonLog("KULLID"), QStringLiteral("C00001"));
        EXPECT_EQ(a.sonLog("TERMINALNO"), QStringLiteral("1"));
        // The pieces appear in the order the criteria were set here; checked boxes are logged with
        // the value "x", and the texts of the chosen items are filled in through arg.
        EXPECT_EQ(a.sonLog("KISIT1"),
                  QStringLiteral("[Hızlı Arama]->{FREN} [Araç Marka]->{%1} [Araç Model]->{%2} [Stok Durumu]->{Kritik} "
                                 "[Tedarikçi]->{%3} [Ana Ürün Grubu]->{%4} [Kampanya]->{x} [Yeni]->{x} "
                                 "[Orjinal Kodu]->{OR1} [Grup Kodu]->{G1} ")
                      .arg(make, model, marka, ana));
        // The logged result count matches the number of rows the list holds after the search.
        EXPECT_EQ(a.sonLog("SONUC").toInt(), a->qryListeKayitSayisi());
        EXPECT_DOUBLE_EQ(a.sonLog("AKTIFSURE").toDouble(), 119.0);
    }
    {
        Arama a(kSalesman);
        a->edtHizliArama->setText(QStringLiteral("FREN"));
        a->actBulExecute();
        // The salesman's own code is logged as the user, while the customer code C00001 is still
        // what reaches the procedure.
        EXPECT_EQ(a.sonLog("KULLID"), QStringLiteral("PLS01")) << "a salesman is logged by his own code";
        EXPECT_GT(a.sonLog("SONUC").toInt(), 0);
        EXPECT_EQ(a.son().arg("CARIKOD").toString(), QStringLiteral("C00001"));
    }
}

TEST(AramaSayfasi, HistoryRingKeepsTheLast21AndStepsBackRound)
{
    Arama a;
    // Twenty-five searches into a ring of 21 slots push out the first four, leaving ARAMA5 to
    // ARAMA25; the campaign box is checked only for even numbers.
    for (int i = 1; i <= 25; ++i) {
        a->actTemizleExecute();
        a->edtHizliArama->setText(QStringLiteral("ARAMA%1").arg(i));
        a->chkKmp->setChecked(i % 2 == 0);
        a->actBulExecute();
    }
    // Slot 20 the newest (25), slot 0 the oldest kept (5).
    EXPECT_EQ(a->AramaGecmisi.slot(20).HizliArama, QStringLiteral("ARAMA25"));
    EXPECT_EQ(a->AramaGecmisi.slot(0).HizliArama, QStringLiteral("ARAMA5"));

    a->actTemizleExecute();
    // The first press restores the newest search, ARAMA25, whose odd number left the campaign box
    // unchecked.
    a->btnOncekiClick();
    EXPECT_EQ(a->edtHizliArama->text(), QStringLiteral("ARAMA25")) << "the first press shows that same search";
    EXPECT_FALSE(a->chkKmp->isChecked());
    a->btnOncekiClick();
    EXPECT_EQ(a->edtHizliArama->text(), QStringLiteral("ARAMA24"));
    EXPECT_TRUE(a->chkKmp->isChecked());
    // Presses 3 to 21 make 21 in all, one per slot, ending on the oldest kept search.
    for (int i = 3; i <= 21; ++i)
        a->btnOncekiClick();
    EXPECT_EQ(a->edtHizliArama->text(), QStringLiteral("ARAMA5"));
    a->btnOncekiClick(); // the 22nd press goes round to the newest
    EXPECT_EQ(a->edtHizliArama->text(), QStringLiteral("ARAMA25"));
    // Each restore only fills the criteria, so the count stays at the 25 real searches.
    EXPECT_EQ(a.cagrilar->size(), 25u) << "stepping back does not search";

    // A search puts the position back to the start.
    a->btnOncekiClick();
    // Any search sets the history position back to 0, even after stepping back.
    a->actBulExecute();
    EXPECT_EQ(a->AramaGecmisi.Index, 0);
}

TEST(AramaSayfasi, HistoryRestoresVehicleModelAfterItsMake)
{
    Arama a;
    a->AramaListeleriniYukle();
    ASSERT_GT(a->cmbAracMarka->count(), 2);
    // A make is chosen first because the model list is loaded only for the chosen make.
    a->cmbAracMarka->setCurrentIndex(2);
    ASSERT_GT(a->cmbModel->count(), 1);
    a->cmbModel->setCurrentIndex(1);
    const TAramaKriteri once = a->AramaKriterleri();
    a->actBulExecute();
    a->actTemizleExecute();
    // Clearing empties the model list, so the restore must reload the models for the make before
    // it can choose model index 1.
    EXPECT_EQ(a->cmbModel->count(), 0);
    a->btnOncekiClick();
    // TAramaKriteri is compared as a whole, make and model included.
    EXPECT_EQ(a->AramaKriterleri(), once);
}

TEST(AramaSayfasi, EquivalentsListingIsLoggedButNotRemembered)
{
    Arama a;
    // The query picks an equivalence id shared by more than one product, so the listing below is
    // expected to return several rows.
    const QString kod = a.p->db.scalar(
        QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE MUADILID > 0 GROUP BY MUADILID HAVING COUNT(*) > 1 LIMIT 1"));
    ASSERT_FALSE(kod.isEmpty());
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->actBulExecute();
    // The newest history entry is taken before the equivalents listing, to show that the listing
    // leaves it unchanged.
    const TAramaKriteri once = a->AramaGecmisi.slot(TAramaGecmisi::EnYeni);

    a->MuadilListele(kod);
    EXPECT_EQ(a.son().arg("MUADIL").toString(), kod);
    // An empty text parameter shows that the earlier "FREN" was cleared before the listing ran.
    EXPECT_EQ(a.son().arg("METIN").toString(), QString()) << "the criteria were cleared first";
    EXPECT_GT(a->qryListeKayitSayisi(), 1);
    EXPECT_EQ(a.sonLog("KISIT1"), QStringLiteral("[Muadil]->{%1} ").arg(kod));
    EXPECT_EQ(a->AramaGecmisi.slot(TAramaGecmisi::EnYeni), once);
    EXPECT_TRUE(a->edtMuadil->text().isEmpty());
    // The equivalence box is emptied again afterwards, so nothing counts as chosen.
    EXPECT_FALSE(a->vrtkontrol());
}

TEST(AramaSayfasi, HiddenCriteriaOfOtherWindowsAreSentAndEmptiedAgain)
{
    Arama a;
    // The list parameter is built as " ('A''1','…')": a leading blank, each code quoted and
    // comma-separated, single quotes doubled, and Turkish letters converted with TrKarakterCevir.
    a->TamamlayiciListele({QStringLiteral("A'1"), QStringLiteral("ŞİŞ")});
    EXPECT_EQ(a.son().arg("TAMAMLAYICI").toString(),
              QStringLiteral(" ('A''1','") + util::TrKarakterCevir(QStringLiteral("ŞİŞ")) + QStringLiteral("')"));
    EXPECT_TRUE(a->edtTamamlayici->text().isEmpty());

    a->FirsatUrunleriListele();
    // The opportunity listing is logged as a group-code search with "E", then its box is emptied.
    EXPECT_EQ(a.sonLog("KISIT1"), QStringLiteral("[Grup Kodu]->{E} "));
    EXPECT_TRUE(a->edtGrupKodu->text().isEmpty());

    a->AramaListeleriniYukle();
    const QString marka = a->cmbMarka->itemText(1);
    // A quick search from another window sends both text and supplier, and afterwards both boxes
    // are left empty.
    a->HizliAra(QStringLiteral("FREN"), marka);
    EXPECT_EQ(a.son().arg("METIN").toString(), QStringLiteral("FREN"));
    EXPECT_EQ(a.son().arg("MARKA").toString(), marka);
    EXPECT_TRUE(a->edtHizliArama->text().isEmpty());
    EXPECT_TRUE(a->cmbMarka->currentText().isEmpty());

    const size_t n = a.cagrilar->size();
    // An empty supplier runs no search at all, so the call count stays at n.
    a->TedarikciIleAra(QString());
    EXPECT_EQ(a.cagrilar->size(), n) << "an empty supplier box runs nothing";
    a->TedarikciIleAra(marka);
    EXPECT_EQ(a.son().arg("MARKA").toString(), marka);
    EXPECT_EQ(a->cmbMarka->currentText(), marka) << "the supplier stays in its box";

    // A failing search still empties the hidden criterion.
    a.p->faults().failProcedure(a.p->db.path(), QStringLiteral("ap_Liste"), QStringLiteral("Sunucu meşgul"), 1);
    // The error reaches the caller, and the hidden equivalence box is emptied all the same.
    EXPECT_THROW(a->MuadilListele(QStringLiteral("7")), db::DbError);
    EXPECT_TRUE(a->edtMuadil->text().isEmpty());
}

TEST(AramaSayfasi, FailedSearchReEnablesBulAndWritesNoLog)
{
    Arama a;
    // A plain widget stands in as the wait window so that its visibility can be checked during and
    // after the search.
    QWidget preloader;
    a.p->dm->setFrmPreloader(&preloader);
    bool bulAcik = true, beklemeGizli = true;
    *a.sirasinda = [&] {
        bulAcik = a->btnBul->isEnabled();
        beklemeGizli = preloader.isHidden();
    };
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->actBulExecute();
    EXPECT_FALSE(bulAcik) << "Bul is off while the search runs";
    EXPECT_FALSE(beklemeGizli) << "the wait window is up while the search runs";
    EXPECT_TRUE(a->btnBul->isEnabled());
    EXPECT_TRUE(preloader.isHidden());
    // A successful search writes exactly one log row.
    EXPECT_EQ(a.logSayisi(), 1);

    a.p->faults().failProcedure(a.p->db.path(), QStringLiteral("ap_Liste"), QStringLiteral("Sunucu meşgul"), 1);
    try {
        a->actBulExecute();
        // Reached only if actBulExecute returned normally, which means the procedure's error was
        // swallowed.
        ADD_FAILURE() << "the refusal did not reach the caller";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sunucu meşgul"));
    }
    EXPECT_TRUE(a->btnBul->isEnabled());
    EXPECT_TRUE(preloader.isHidden());
    EXPECT_EQ(a.logSayisi(), 1) << "no log row for a failed search";
    // After the failure the button is enabled again, the wait window is hidden, no row is logged
    // and the result list is not open.
    EXPECT_FALSE(a->qryListeAcik());

    // The button hands the error to the program's hook instead of letting it climb.
    a.p->faults().failProcedure(a.p->db.path(), QStringLiteral("ap_Liste"), QStringLiteral("Sunucu meşgul"), 1);
    // A click goes through the button's handler, which must not let the error escape; the next
    // click then finds rows again.
    EXPECT_NO_THROW(a->btnBul->click());
    EXPECT_TRUE(a->btnBul->isEnabled());
    a->btnBul->click();
    EXPECT_GT(a->qryListeKayitSayisi(), 0);
}

TEST(AramaSayfasi, ClearEmptiesCriteriaAndResults)
{
    Arama a;
    a->AramaListeleriniYukle();
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->cmbMarka->setCurrentIndex(1);
    a->cmbAracMarka->setCurrentIndex(1);
    a->cmbAna->setCurrentIndex(1);
    // The blank status item is chosen because it counts as a criterion, which the clear must also
    // undo.
    a->cmbDurum->setCurrentIndex(0);
    a->chkKmp->setChecked(true);
    a->chkYeni->setChecked(true);
    a->chkLDYedek->setChecked(true);
    a->edtGrupKodu->setText(QStringLiteral("X"));
    a->edtOrjinalKodu->setText(QStringLiteral("Y"));
    a->edtMuadil->setText(QStringLiteral("3"));
    a->edtTamamlayici->setText(QStringLiteral(" ('A')"));
    // Stepping back moves the history position away from 0, so the clear can be seen resetting it.
    a->btnOncekiClick();
    ASSERT_TRUE(a->vrtkontrol());

    a->actTemizleExecute();
    EXPECT_FALSE(a->vrtkontrol());
    EXPECT_EQ(a->cmbAlt1->count(), 0);
    EXPECT_EQ(a->cmbModel->count(), 0);
    EXPECT_EQ(a->cmbAna->currentIndex(), -1);
    // Both boxes return to index -1 rather than to their blank item, which for status would still
    // count as a criterion.
    EXPECT_EQ(a->cmbDurum->currentIndex(), -1);
    EXPECT_FALSE(a->qryListeAcik());
    EXPECT_EQ(a->grdAramaView->rowCount(), 0);
    EXPECT_EQ(a->AramaGecmisi.Index, 0);
}

TEST(AramaSayfasi, ListsLoadWithTheirBlankEntriesAndNothingChosen)
{
    Arama a;
    a->AramaListeleriniYukle();
    EXPECT_FALSE(a->vrtkontrol()) << "loading the lists chooses nothing";
    const int markalar = a.p->db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MARKA")).toInt();
    // The supplier list holds one item per TB_MARKA row plus a single blank item at the front.
    EXPECT_EQ(a->cmbMarka->count(), markalar + 1);
    EXPECT_EQ(a->cmbMarka->itemText(0), QString());
    EXPECT_EQ(a->cmbAracMarka->itemText(0), QString());
    EXPECT_GT(a->cmbAracMarka->count(), 1);
    EXPECT_EQ(a->cmbAna->itemText(0), QString());

    // A main category brings its sub-categories (no blank entry, none chosen).
    a->cmbAna->setCurrentIndex(1);
    ASSERT_GT(a->cmbAlt1->count(), 0);
    EXPECT_EQ(a->cmbAlt1->currentIndex(), -1);
    for (int i = 0; i < a->cmbAlt1->count(); ++i)
        EXPECT_TRUE(a->cmbAlt1->itemData(i).toString().startsWith(a->cmbAna->currentData().toString()));
    // Back to the blank item: the sub-categories stay.
    const int alt = a->cmbAlt1->count();
    a->cmbAna->setCurrentIndex(0);
    // Choosing the blank main item does not reload or empty the sub-categories.
    EXPECT_EQ(a->cmbAlt1->count(), alt);

    // A vehicle make brings its models; the blank make empties them.
    a->cmbAracMarka->setCurrentIndex(1);
    EXPECT_GT(a->cmbModel->count(), 0);
    EXPECT_EQ(a->cmbModel->currentIndex(), -1);
    a->cmbAracMarka->setCurrentIndex(0);
    // Choosing the blank make empties the model list completely, leaving no blank item.
    EXPECT_EQ(a->cmbModel->count(), 0);

    a->actAltKategori2LoadExecute();
    EXPECT_EQ(a->cmbAlt2->currentIndex(), -1);
}

TEST(AramaSayfasi, ViewSwitchUsesTheCatalogueProcedureAndPictureColumn)
{
    Arama a;
    a->btnGorunumClick();
    // Without a criterion the view switch is refused with the criteria message, and the page stays
    // in list view.
    EXPECT_EQ(a.dialogs().messages(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
    EXPECT_FALSE(a->KatalogGorunumu());

    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->btnGorunumClick();
    EXPECT_TRUE(a->KatalogGorunumu());
    // Switching runs a search at once, through the catalogue procedure.
    EXPECT_EQ(a.son().procedure, QStringLiteral("ap_ListeNew"));
    EXPECT_EQ(a->btnGorunum->text(), QStringLiteral("Liste Görünüm"));
    EXPECT_EQ(a->grdAramaViewResim->field(), QStringLiteral("STOK_IMG"));
    EXPECT_EQ(a->grdAramaViewResim->kind(), liste::GridColumnKind::Picture);
    EXPECT_EQ(a->grdAramaViewResim->width(), 200);
    // The catalogue procedure's result has the STOK_IMG column that the picture column is bound
    // to.
    EXPECT_TRUE(a->qryListe().hasColumn(QStringLiteral("STOK_IMG")));

    a->btnGorunumClick();
    EXPECT_FALSE(a->KatalogGorunumu());
    EXPECT_EQ(a.son().procedure, QStringLiteral("ap_Liste"));
    EXPECT_EQ(a->btnGorunum->text(), QStringLiteral("Katalog Görünüm"));
    EXPECT_EQ(a->grdAramaViewResim->field(), QStringLiteral("IMG"));
    EXPECT_EQ(a->grdAramaViewResim->kind(), liste::GridColumnKind::Icon);
    // Switching back restores the list procedure, the button text, and the icon column bound to
    // IMG with width 42.
    EXPECT_EQ(a->grdAramaViewResim->width(), 42);
}

TEST(AramaSayfasi, ConnectionIsCheckedBeforeTheSearchUnlessQorHost)
{
    Arama a;
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    // A session lost since the last search.
    a.p->dm->dbSirket->close();
    // With QORHost set the connection check is skipped, so the closed session fails inside the
    // search and no call is recorded.
    a.ctx().Properties().QORHost = true;
    EXPECT_THROW(a->actBulExecute(), db::DbError) << "no check: the search meets the lost session";
    EXPECT_TRUE(a.cagrilar->empty());

    a.ctx().Properties().QORHost = false;
    a->actBulExecute();
    // Without QORHost the check reopens the session before the search, so this search succeeds.
    EXPECT_EQ(a.cagrilar->size(), 1u) << "the check reopened the session first";
    EXPECT_GT(a->qryListeKayitSayisi(), 0);

    // A server that stays down ends the program; nothing is searched.
    QSignalSpy kapat(a.p->dm.get(), &TDataListeModul::AnaFormuKapat);
    a.p->faults().setServerDown(a.p->db.path(), true);
    a->actBulExecute();
    // The fault is lifted right after the search, so later checks and the page's teardown meet a
    // working server.
    a.p->faults().setServerDown(a.p->db.path(), false);
    EXPECT_EQ(kapat.count(), 1);
    // The count is still the single earlier call, and the button is usable again after the close
    // request.
    EXPECT_EQ(a.cagrilar->size(), 1u);
    EXPECT_TRUE(a->btnBul->isEnabled());
}

TEST(AramaSayfasi, EmptyListAnswersLeaveBlankPlainListsAndKeepCategoryLists)
{
    Arama a;
    a->AramaListeleriniYukle();
    a->actAltKategori2LoadExecute();
    const int ana = a->cmbAna->count();
    const int alt2 = a->cmbAlt2->count();
    ASSERT_GT(ana, 1);
    // The server now answers every list with no rows.
    for (const char* name : {"ap_Marka", "ap_AracMarka", "ap_AracModel", "ap_AnaKategori", "ap_AltKategori2"}) {
        db::ProcedureDef def = *a.p->reference->findProcedure(QString::fromLatin1(name));
        // Each overridden procedure now returns one result set whose WHERE 0 makes it empty; only
        // its shape comes from the MARKA column.
        def.body = [](db::ProcCall& c) { c.addResult(c.db().select(QStringLiteral("SELECT 'x' AS MARKA WHERE 0"))); };
        a.p->env->override(def);
    }
    a->AramaListeleriniYukle();
    a->actAltKategori2LoadExecute();
    EXPECT_EQ(a->cmbMarka->count(), 1);
    EXPECT_EQ(a->cmbMarka->itemText(0), QString());
    EXPECT_EQ(a->cmbAracMarka->count(), 1);
    // The main and second sub-category lists keep the items they held before, while the supplier
    // and make lists are cut down to their blank item.
    EXPECT_EQ(a->cmbAna->count(), ana);
    EXPECT_EQ(a->cmbAlt2->count(), alt2);
    a->cmbAracMarka->addItem(QStringLiteral("MARKA"));
    // With the model procedure empty too, even a make added by hand brings no models.
    a->cmbAracMarka->setCurrentIndex(1);
    EXPECT_EQ(a->cmbModel->count(), 0);
}
