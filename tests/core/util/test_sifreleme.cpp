// The settings and credential ciphers, the key derivation and the kept secrets.
#include "common/QtPrinters.h"
#include "common/TestFiles.h"
#include "core/util/Base64.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

namespace {

using util::BlokSifresi;

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

QString anahtar()
{
    const util::BuildSettings b = testBuildSettings();
    return util::AnahtarUret(b.programKey, b.derivationKey, b.derivationDate);
}

// Deciphers with plain ECB and no padding rule, to look at the final block as stored.
QByteArray rawDecrypt(BlokSifresi alg, const QByteArray& key, const QByteArray& data)
{
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(c, alg == BlokSifresi::Aes128 ? EVP_aes_128_ecb() : EVP_des_ede_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.constData()), nullptr);
    EVP_CIPHER_CTX_set_padding(c, 0);
    QByteArray out(data.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_DecryptUpdate(c, reinterpret_cast<unsigned char*>(out.data()), &n1,
                      reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    EVP_DecryptFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(c);
    out.resize(n1 + n2);
    return out;
}

TEST(Ciphers, KnownAnswerVectors)
{
    // FIPS-197 Appendix C.1: the first block is the primitive's answer.
    const QByteArray aes = util::BlokSifrele(BlokSifresi::Aes128, hex("000102030405060708090a0b0c0d0e0f"),
                                             hex("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(aes.left(16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
    // Two-key Triple DES (K1 = 0123456789abcdef, K2 = fedcba9876543210), published vector.
    const QByteArray des = util::BlokSifrele(BlokSifresi::TripleDes2, hex("0123456789abcdeffedcba9876543210"),
                                             hex("0123456789abcde7"));
    EXPECT_EQ(des.left(8).toHex(), QByteArray("7f1d0a77826b8aff"));
}

TEST(Ciphers, FinalBlockHoldsTheCountOfDataBytes)
{
    const QByteArray key = util::SifreAnahtari(anahtar());
    struct Case { BlokSifresi alg; int bs; };
    for (Case c : {Case{BlokSifresi::Aes128, 16}, Case{BlokSifresi::TripleDes2, 8}}) {
        for (int len : {0, 1, c.bs - 1, c.bs, c.bs + 5, 2 * c.bs}) {
            const QByteArray data(len, 'x');
            const QByteArray enc = util::BlokSifrele(c.alg, key, data);
            // A final block is always added, also after a whole number of blocks.
            ASSERT_EQ(enc.size(), (len / c.bs + 1) * c.bs) << len;
            const QByteArray plain = rawDecrypt(c.alg, key, enc);
            const int rest = len % c.bs;
            EXPECT_EQ(plain.left(len), data);
            EXPECT_EQ(plain.mid(len, c.bs - rest - 1), QByteArray(c.bs - rest - 1, '\0'));
            EXPECT_EQ(int(quint8(plain.back())), rest);
        }
    }
}

TEST(Ciphers, StoredTextLengths)
{
    const QString k = anahtar();
    EXPECT_EQ(util::AyarSifrele(QString(16, u'a'), k).size(), 44);  // two blocks
    EXPECT_EQ(util::AyarSifrele(QString(), k).size(), 24);          // one block
    EXPECT_EQ(util::AyarSifrele(QStringLiteral("2500"), k).size(), 24);
    EXPECT_EQ(util::KimlikSifrele(QString(8, u'a'), k).size(), 24);
    EXPECT_EQ(util::KimlikSifrele(QString(), k).size(), 12);
}

TEST(Ciphers, RoundTripsOfZeroToFortyBytes)
{
    const QString k = anahtar();
    for (int n = 0; n <= 40; ++n) {
        // Turkish letters travel as one code-page byte each.
        QString text;
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("aşİ9ğ.Ü")[i % 7];
        EXPECT_EQ(util::AyarCoz(util::AyarSifrele(text, k), k), text) << n;
        EXPECT_EQ(util::KimlikCoz(util::KimlikSifrele(text, k), k), text) << n;
    }
}

TEST(Ciphers, BadStoredValuesRaiseClearErrors)
{
    const QString k = anahtar();
    struct Case {
        QString stored;
        const char* message;
    };
    const QString valid = util::AyarSifrele(QStringLiteral("server"), k);
    const Case cases[] = {
        {QStringLiteral("abc$def"), "Invalid Base64 Character"},
        {QStringLiteral("sunucu.tavo.com.tr"), "Invalid Base64 Character"}, // a host stored in clear text
        {valid.left(20), "Invalid cipher text length"},                     // truncated
        {util::Base64DolguluKodla(QByteArray(10, 'x')), "Invalid cipher text length"},
        {util::Base64DolguluKodla(QByteArray(16, 'x')), "Invalid final block"}, // not our cipher text
    };
    for (const Case& c : cases) {
        try {
            // Under a fixed key: random bytes decrypt to a valid padding under about one key in 256.
            util::AyarCoz(c.stored, QStringLiteral("0123456789ABCDEF"));
            ADD_FAILURE() << "accepted " << c.stored.toStdString();
        } catch (const util::UtilError& e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message)) << c.stored.toStdString();
        }
    }
    EXPECT_EQ(util::AyarCoz(QString(), k), QString()); // nothing stored: nothing
    EXPECT_THROW(util::AyarCoz(valid, QStringLiteral("0000000000000000")), util::UtilError); // wrong key
}

TEST(AnahtarUret, StableAcrossVersionsAndSensitiveToEveryInput)
{
    // A fixed vector: an installation's Ayarlar.ini must open with every later program version.
    // MD5 of the decoded key, HMAC-SHA256 under the fixed key over it and the date, first 8 bytes.
    const QString programKey = QStringLiteral("TGlzdGVBbmFodGFyaTE");
    const QByteArray fixed = hex("000102030405060708090a0b0c0d0e0f");
    const QDate date(2020, 1, 31);
    const QString k = util::AnahtarUret(programKey, fixed, date);
    EXPECT_EQ(k, QStringLiteral("D8431E84CC05A4C7"));
    EXPECT_NE(util::AnahtarUret(programKey + QLatin1Char('A'), fixed, date), k);
    EXPECT_NE(util::AnahtarUret(programKey, fixed, date.addDays(1)), k);
    QByteArray other = fixed;
    other[0] = char(other[0] ^ 1);
    EXPECT_NE(util::AnahtarUret(programKey, other, date), k);
    // The cipher key is the 128-bit digest of those 16 characters.
    EXPECT_EQ(util::SifreAnahtari(k).size(), 16);
    // This run's generated settings give a key of the same form.
    const util::BuildSettings b = testBuildSettings();
    EXPECT_EQ(util::AnahtarUret(b.programKey, b.derivationKey, b.derivationDate).size(), 16);
}

TEST(Secrets, KeptEncipheredAndBoundToTheMachine)
{
    const QByteArray here = util::MakineAnahtari(anahtar(), QStringLiteral("1111-2222-3333-4444"));
    const QByteArray there = util::MakineAnahtari(anahtar(), QStringLiteral("5555-6666-7777-8888"));
    const QString secret = QStringLiteral("Gizli şİfre Ω 1");
    const QString stored = util::SirSakla(secret, here);
    EXPECT_FALSE(stored.contains(QStringLiteral("Gizli")));
    EXPECT_NE(stored, util::SirSakla(secret, here)); // a fresh IV every time
    EXPECT_FALSE(stored.contains(QLatin1Char('\n')));

    const util::SaklananSir ok = util::SirOku(stored, here);
    EXPECT_TRUE(ok.gecerli);
    EXPECT_FALSE(ok.eskiBicim);
    EXPECT_EQ(ok.deger, secret); // also characters beyond the code page

    const util::SaklananSir elsewhere = util::SirOku(stored, there);
    EXPECT_FALSE(elsewhere.gecerli);
    EXPECT_TRUE(elsewhere.deger.isEmpty());

    QString tampered = stored;
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(util::SirOku(tampered, here).gecerli);
    EXPECT_FALSE(util::SirOku(stored.left(stored.size() - 8), here).gecerli);
}

TEST(Secrets, OldPlainBase64ValuesAreReadOnce)
{
    const QByteArray key = util::MakineAnahtari(anahtar(), QStringLiteral("x"));
    const util::SaklananSir old = util::SirOku(util::Base64Kodla(QStringLiteral("şifre123")), key);
    EXPECT_TRUE(old.gecerli);
    EXPECT_TRUE(old.eskiBicim);
    EXPECT_EQ(old.deger, QStringLiteral("şifre123"));
    const util::SaklananSir none = util::SirOku(QString(), key);
    EXPECT_FALSE(none.eskiBicim);
    EXPECT_TRUE(none.deger.isEmpty());
}

} // namespace
