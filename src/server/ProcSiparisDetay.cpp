// The lines of one B2B order as the order detail window and the transfer into the ERP read them.
#include "server/Procedures.h"

namespace server {

void registerOrderDetailProcedures(ProcedureRegistry& r)
{
    // Lines in their order, with what the window shows of the product (name, brand, shelf, balance
    // over all warehouses, carton size) and the order's three general discounts beside each line.
    r.add("ap_SiparisDetayKalem", {in("@siparis_no", QMetaType::Int)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral(
                "SELECT d.SIRA, d.stok_kodu AS STOK_KODU, IFNULL(s.STOK_ADI, '') AS stok_adi, d.sp_not,"
                " IFNULL(s.MARKA, '') AS marka, IFNULL(s.URETICI_KODU, '') AS URETICI_KODU,"
                " IFNULL(s.RAF_KODU, '') AS RAF_KODU, d.brutfiyat, d.miktar AS MIKTAR, d.DEPO_KODU,"
                " d.kdv_orani AS KDV_ORANI, p.genel_isk1o AS genel_isk1, p.genel_isk2o AS genel_isk2,"
                " p.genel_isk3o AS genel_isk3, d.ISK1 AS isk1, d.ISK2 AS isk2, d.ISK3 AS isk3, d.ISK4 AS isk4,"
                " d.ISK5 AS isk5, d.ISK6 AS isk6, d.netfiyat, ROUND(d.netfiyat * d.miktar, 2) AS nettoplam,"
                " IFNULL(l.STOK_BAKIYE, 0) AS stok_bakiye, d.inckeyno, IFNULL(s.BR1_PAYDA, 1) AS br1_payda"
                " FROM tb_siparisdetay d JOIN TB_SIPARIS p ON p.siparis_no = d.siparis_no"
                " LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu"
                " LEFT JOIN QOR_VW_STOKSABIT l ON l.STOK_KODU = d.stok_kodu"
                " WHERE d.siparis_no = ? ORDER BY d.SIRA, d.inckeyno"),
            {c.arg(0)}));
    });
}

} // namespace server
