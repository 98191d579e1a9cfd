#pragma once
// The search page over a fresh reference database with a logged-in user, and what the server
// saw: every call of the search procedure with its fourteen values, and the search log.
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/MusteriYukle.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "search/AramaSayfasi.h"
#include "server/DemoPersonas.h"

#include <QComboBox>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace aramatest {

// One call of ap_Liste / ap_ListeNew as the server received it (declaration order).
struct Cagri {
    QString procedure;
    std::vector<QVariant> args;
    QVariant arg(const char* name) const;
};

inline const char* const kParametreler[] = {"METIN", "MARKA", "CARIKOD", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA",
                                            "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM", "KMP", "YENI",
                                            "ISPLASIYER"};

inline QVariant Cagri::arg(const char* name) const
{
    for (size_t i = 0; i < std::size(kParametreler); ++i) {
        if (qstrcmp(kParametreler[i], name) == 0)
            return i < args.size() ? args[i] : QVariant();
    }
    ADD_FAILURE() << "no parameter " << name;
    return {};
}

struct Arama {
    std::unique_ptr<ProgramSetup> p;
    std::unique_ptr<TAramaSayfasi> s;
    std::shared_ptr<std::vector<Cagri>> cagrilar = std::make_shared<std::vector<Cagri>>();
    // Runs inside the procedure call, before the procedure answers (to look at the page meanwhile).
    std::shared_ptr<std::function<void()>> sirasinda = std::make_shared<std::function<void()>>();

    explicit Arama(const server::demo::Persona& persona = server::demo::kCustomer)
    {
        p = std::make_unique<ProgramSetup>(persona);
        p->takeTerminalIdentity();
        const int girisSekli = persona.kind == server::demo::PersonaKind::Customer ? 1 : 0;
        const int sonuc = p->dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                                    girisSekli, false);
        EXPECT_EQ(sonuc, 0) << "login of " << persona.code;
        MusteriYukle(*p->ctx, persona.kind == server::demo::PersonaKind::Customer ? QString::fromUtf8(persona.code)
                                                                                 : QStringLiteral("C00001"));
        p->ctx->ProgramUser().Aramayapsin = true; // the customer's rights row would say so
        // The search procedures record what they were given, then answer as they do.
        for (const char* name : {"ap_Liste", "ap_ListeNew"}) {
            const db::ProcedureDef* gercek = p->reference->findProcedure(QString::fromLatin1(name));
            if (!gercek)
                continue;
            db::ProcedureDef def = *gercek;
            auto govde = def.body;
            auto kayit = cagrilar;
            auto hook = sirasinda;
            const QString ad = def.name;
            def.body = [govde, kayit, hook, ad](db::ProcCall& c) {
                Cagri k{ad, {}};
                for (int i = 0; i < c.argCount(); ++i)
                    k.args.push_back(c.arg(i));
                kayit->push_back(k);
                if (*hook)
                    (*hook)();
                govde(c);
            };
            p->env->override(def);
        }
        ilkLog_ = p->db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).toInt();
        s = std::make_unique<TAramaSayfasi>(*p->ctx);
        s->resize(1200, 700);
    }

    TAramaSayfasi* operator->() { return s.get(); }
    AppContext& ctx() { return *p->ctx; }
    ScriptedDialogs& dialogs() { return *p->dialogs; }

    const Cagri& son() const
    {
        static const Cagri bos;
        if (cagrilar->empty()) {
            ADD_FAILURE() << "the search procedure was not called";
            return bos;
        }
        return cagrilar->back();
    }

    // Log rows this test wrote (the demo data has its own).
    int logSayisi() { return p->db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")).toInt() - ilkLog_; }
    QString sonLog(const char* kolon)
    {
        return p->db.scalar(QStringLiteral("SELECT %1 FROM TB_ARAMA ORDER BY INCKEYNO DESC LIMIT 1").arg(QLatin1String(kolon)));
    }

    // Runs a statement on the test's database (fixture rows).
    void exec(const QString& sql) { p->db.exec(sql); }

    QStringList kodlar() const
    {
        QStringList out;
        const db::RowSet& r = s->qryListe();
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, QStringLiteral("stok_kodu")).toString();
        return out;
    }

private:
    int ilkLog_ = 0;
};

// The index of the item whose value (item data) is the given one; -1 when none.
inline int kalem(QComboBox* c, const QString& value)
{
    for (int i = 0; i < c->count(); ++i) {
        if (c->itemData(i).toString() == value)
            return i;
    }
    return -1;
}

} // namespace aramatest
