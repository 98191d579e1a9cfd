#pragma once
// The ring of the last searches behind the "<" button: 21 slots, slot 20 the newest, slot 0 the
// oldest. The categories are not part of a slot. Lives as long as the process; nothing on disk.
#include <QString>

#include <array>

// The nine criteria a slot remembers, in their order.
struct TAramaKriteri {
    QString HizliArama;   // edtHizliArama
    bool Kampanya = false; // chkKmp
    bool Yeni = false;     // chkYeni
    int DurumIndex = -1;   // cmbDurum item index, -1 for none
    QString Marka;        // cmbMarka
    QString AracMarka;    // cmbAracMarka
    QString AracModel;    // cmbModel
    QString OrjinalKodu;  // edtOrjinalKodu
    QString GrupKodu;     // edtGrupKodu

    bool operator==(const TAramaKriteri&) const = default;
};

class TAramaGecmisi {
public:
    static constexpr int SlotSayisi = 21;
    static constexpr int EnYeni = SlotSayisi - 1;

    // The oldest falls out, every slot moves down one, the criteria go into the newest slot.
    void Kaydet(const TAramaKriteri& k)
    {
        for (int i = 0; i < EnYeni; ++i)
            slotlar_[i] = slotlar_[i + 1];
        slotlar_[EnYeni] = k;
    }

    // One step back round the ring (from 0 to the newest); the slot now at the position.
    const TAramaKriteri& Onceki()
    {
        Index = Index == 0 ? EnYeni : Index - 1;
        return slotlar_[Index];
    }

    const TAramaKriteri& slot(int i) const { return slotlar_[i]; }

    int Index = 0; // AramaGecmisiIndex; every search sets it back to 0

private:
    std::array<TAramaKriteri, SlotSayisi> slotlar_{};
};
