#pragma once
// The program's main window over a persona's installation (ProgramSetup): the shipped toolkit texts
// in the program folder, a layout folder of its own and the wait window; logged in through the real
// login window. Header-only: include it from executables that link liste_app and define
// LISTE_APP_SOURCE_DIR.
//
//   ProgramPenceresi pp(kSalesman, [](ProgramSetup& p) { p.db.exec("UPDATE TB_AYARLAR ..."); });
//   ASSERT_TRUE(pp.girisYap("PLS01", "Plasiyer1", [](TBaseRehberForm& f) { ... }));
#include "app/ListeMain.h"
#include "app/Preloader.h"
#include "basket/Rehber.h"
#include "common/Modal.h"
#include "common/ProgramSetup.h"
#include "login/GirisEkrani.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

struct ProgramPenceresi {
    ProgramSetup p;
    QTemporaryDir duzen;
    std::unique_ptr<TfrmPreloader> preloader;
    std::unique_ptr<TfrmListeMain> w;

    // hazirlik runs on the installation before the window exists (rows the start-up reads).
    explicit ProgramPenceresi(const server::demo::Persona& persona,
                              const std::function<void(ProgramSetup&)>& hazirlik = {})
        : p(persona)
    {
        QFile::copy(QStringLiteral(LISTE_APP_SOURCE_DIR "/DElsttrk.ini"), p.path(QStringLiteral("DElsttrk.ini")));
        if (hazirlik)
            hazirlik(p);
        TfrmListeMainSecenekler s;
        s.duzenKlasoru = duzen.path();
        w = std::make_unique<TfrmListeMain>(*p.ctx, s);
        preloader = std::make_unique<TfrmPreloader>(w.get());
        p.dm->setFrmPreloader(preloader.get());
    }

    // Shows the window; the action runs on the login window; waits until the start-up ended
    // either way.
    bool baslat(std::function<void(TfrmGirisEkrani&)> giris)
    {
        onModal<TfrmGirisEkrani>(std::move(giris));
        w->show();
        return QTest::qWaitFor([&] { return w->BaslangicBitti() || !w->isVisible(); }, 20000);
    }

    // Types the code and password into the login window; rehber runs on the start-up customer
    // lookup when one opens.
    bool girisYap(const QString& kod, const QString& sifre, std::function<void(TBaseRehberForm&)> rehber = {})
    {
        return baslat([kod, sifre, rehber = std::move(rehber)](TfrmGirisEkrani& frm) {
            if (rehber)
                onModal<TBaseRehberForm>(rehber);
            frm.edtKullaniciKodu->setText(kod);
            frm.edtKullaniciSifre->setText(sifre);
            frm.btnEvet->click();
        });
    }
};
