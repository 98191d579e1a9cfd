#pragma once
// Fixed vocabulary of the demo data: brands with their part-number styles, vehicle makes and
// models with their OEM number styles, the category tree, Turkish names and places.
#include <vector>

namespace server::demo {

struct Brand {
    const char* name;
    const char* supplier;
    const char* country;
    const char* codePattern; // '#' digit, 'A' letter, '@' letter or digit, other characters literal
    const char* groups;      // main category codes the brand makes, e.g. "FR FL"
    double priceFactor;
    bool imported;           // priced in euro
};

struct VehicleMake {
    const char* name;
    const char* oemPattern;
    std::vector<const char*> models;
};

struct SubCategory {
    const char* code;      // starts with its main category's code
    const char* name;      // upper case, Turkish letters
    double priceLow, priceHigh;
    const char* unit;
    int minQty, boxQty;
    std::vector<const char*> variants; // name extensions ("ÖN", "ARKA" ...); may be empty
};

struct MainCategory {
    const char* code;
    const char* name;
    std::vector<SubCategory> subs;
};

const std::vector<Brand>& brands();
const std::vector<VehicleMake>& vehicleMakes();
const std::vector<MainCategory>& categories();

struct Place { const char* city; std::vector<const char*> districts; const char* phoneCode; };
const std::vector<Place>& places();
const std::vector<const char*>& firstNames();
const std::vector<const char*>& surnames();
const std::vector<const char*>& companyForms();   // "Oto Yedek Parça Ltd. Şti." ...
const std::vector<const char*>& streets();
const std::vector<const char*>& stockNotes();

struct RobotWord { const char* right; const char* wrong; };
const std::vector<RobotWord>& robotWords();

} // namespace server::demo
