#pragma once
// A logged-in user over a fresh reference database for the product windows, and the demo data's
// showcase product (the one with the animated GIF: pictures of every kind, an equivalence group in
// and out of stock, a complementary group, a previous code, movements over three years).
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/MusteriYukle.h"
#include "server/DemoPersonas.h"

#include <gtest/gtest.h>

#include <memory>

namespace stoktest {

struct Oturum {
    std::unique_ptr<ProgramSetup> p;

    explicit Oturum(const server::demo::Persona& persona = server::demo::kCustomer)
    {
        p = std::make_unique<ProgramSetup>(persona);
        p->takeTerminalIdentity();
        const bool musteri = persona.kind == server::demo::PersonaKind::Customer;
        EXPECT_EQ(p->dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                            musteri ? 1 : 0, false),
                  0);
        MusteriYukle(*p->ctx, musteri ? QString::fromUtf8(persona.code) : QStringLiteral("C00001"));
        p->ctx->GirisBasarili = true;
    }
    AppContext& ctx() { return *p->ctx; }
    ScriptedDialogs& dialogs() { return *p->dialogs; }
    QString ilk(const QString& sql) { return p->db.scalar(sql); }
    void exec(const QString& sql) { p->db.exec(sql); }

    QString vitrin() { return ilk(QStringLiteral("SELECT KOD FROM TBLEVRAK WHERE DOSYAADI LIKE '%.gif'")); }
    QString vitrinAdi() { return ilk(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(vitrin())); }
    QString vitrinGrubu() { return ilk(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(vitrin())); }
};

} // namespace stoktest
