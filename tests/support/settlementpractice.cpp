#include "tests/support/settlementpractice.h"

#include "tools/demogen/demopractice.h"

#include <array>
#include <cstdio>

namespace testsupport {

void loadSettlementPractice(pg_conn* owner) {
    demogen::addDoctors(owner, {{"000101", "Petrovska", "Marija", true}, {"000103", "Ilievska", "Ana", true}});
    demogen::addInstitution(owner, "PZU Zdravje", "ul. 2", "Bitola");
    // First and last code of the urban list, a rural code, none.
    const std::array<const char*, 4> settlements = {"400017", "412066", "400025", ""};
    const std::array<const char*, 3> doctors = {"000101", "000103", ""};
    // An adult, a school child of 11 and a child of 6 months on the period's last day.
    struct Age {
        const char* birth;
        const char* digits; // day, month and the year's last three digits
    };
    const std::array<Age, 3> ages = {{{"1980-01-01", "0101980"}, {"2012-08-10", "1008012"}, {"2023-12-01", "0112023"}}};
    const std::array<const char*, 4> days = {"2024-03-31", "2024-04-01", "2024-06-15", "2024-06-16"};
    const std::array<const char*, 5> diagnoses = {"A01", "J06", "I10", "A09", "J20"};
    const std::array<const char*, 4> kinds = {"1", "2", "3", "4"};
    std::vector<demogen::PersonRow> persons;
    std::vector<demogen::VisitRowIn> visits;
    int serial = 0;
    for (const char* settlement : settlements) {
        for (const char* doctor : doctors) {
            for (const Age& age : ages) {
                for (const bool female : {false, true}) {
                    char mb[16];
                    std::snprintf(mb, sizeof mb, "%s45%03d0", age.digits, (female ? 500 : 0) + serial);
                    persons.push_back({mb, age.birth, serial % 3 == 0 ? "5" : "1", serial % 2 ? "01" : "00",
                                       settlement, doctor});
                    for (std::size_t d = 0; d < days.size(); ++d) {
                        for (std::size_t k = 0; k < kinds.size(); ++k) {
                            visits.push_back({mb, days[d], diagnoses[(serial + d + k) % diagnoses.size()], "",
                                              kinds[(serial + k) % kinds.size()], ""});
                        }
                    }
                    ++serial;
                }
            }
        }
    }
    // An examination of a person missing from the register is in no visit row.
    visits.push_back({"9999999999999", "2024-05-01", "A01", "", "1", ""});
    demogen::addPersons(owner, persons);
    demogen::addVisits(owner, visits);
}

} // namespace testsupport
