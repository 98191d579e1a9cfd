// The procedure registry: lookup as the server resolves names, declared parameters, one body per name.
#include "server/ProcedureRegistry.h"
#include "server/ReferenceEnvironment.h"

#include <gtest/gtest.h>

// Each spelling must resolve to the single registered definition: upper case, all lower case
// behind dbo., and surrounded by spaces. The definition keeps the name as it was registered.
TEST(ProcedureRegistry, FindsProceduresCaseInsensitivelyAndWithTheOwnerPrefix)
{
    server::ProcedureRegistry r;
    r.add("ap_CariYetkiGetir", {server::in("@CARIKOD", QMetaType::QString), server::in("@TERMINALNO", QMetaType::Int)},
          [](db::ProcCall&) {});
    for (const char* name : {"ap_CariYetkiGetir", "AP_CARIYETKIGETIR", "dbo.ap_cariyetkigetir", " ap_CariYetkiGetir "}) {
        const db::ProcedureDef* def = r.find(QString::fromUtf8(name));
        ASSERT_NE(def, nullptr) << name;
        EXPECT_EQ(def->name, "ap_CariYetkiGetir");
        // Parameters keep their declaration order, so index 1 is the second in() passed to add.
        ASSERT_EQ(def->params.size(), 2u);
        EXPECT_EQ(def->params[1].name, "@TERMINALNO");
        EXPECT_EQ(def->params[1].type, QMetaType::Int);
    }
    EXPECT_EQ(r.find("ap_Bilinmeyen"), nullptr);
}

// Names collide regardless of case, so AP_SEPET counts as a second body for ap_Sepet. A parameter
// name without a leading @ is refused, and so is a null body. None of the failed adds changes the
// count.
TEST(ProcedureRegistry, RefusesASecondBodyAndUndeclaredParameterNames)
{
    server::ProcedureRegistry r;
    r.add("ap_Sepet", {}, [](db::ProcCall&) {});
    EXPECT_THROW(r.add("AP_SEPET", {}, [](db::ProcCall&) {}), std::logic_error);
    EXPECT_THROW(r.add("ap_X", {server::in("CARIKOD", QMetaType::QString)}, [](db::ProcCall&) {}), std::logic_error);
    EXPECT_THROW(r.add("ap_Y", {}, nullptr), std::logic_error);
    EXPECT_EQ(r.size(), 1);
}

// The reference environment must declare ap_CariHareket with one input followed by two outputs,
// the last of which is a Double.
TEST(ProcedureRegistry, EnvironmentOffersTheRegisteredProceduresWithOutputs)
{
    const server::ReferenceEnvironment env;
    const db::ProcedureDef* def = env.findProcedure("ap_CariHareket");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->params.size(), 3u);
    EXPECT_EQ(def->params[0].direction, db::ParamDirection::Input);
    EXPECT_EQ(def->params[1].name, "@TBORC");
    EXPECT_EQ(def->params[1].direction, db::ParamDirection::Output);
    EXPECT_EQ(def->params[2].type, QMetaType::Double);
    EXPECT_TRUE(env.procedures().names().contains("ap_KatalogListesi"));
}
