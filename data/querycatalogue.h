#pragma once

#include "data/query.h"

namespace data {

// The seven queries of the main window, with their texts as the program holds them.
struct QueryCatalogue {
    QueryCatalogue();

    Query qLekar;            // active doctors, for the doctor lists
    Query qPZU;              // the health institution
    Query qIzvestajDeca;     // morbidity, general medicine
    Query qIzvestajMladina;  // morbidity, school children and youth
    Query qIzvestajPolDeca;  // morbidity, children
    Query qPosetaDecaGrad;   // visits of urban patients (a missing settlement code counts as urban)
    Query qPosetaDecaSelo;   // visits of rural patients
};

// Every visit row of the period, of every kind and settlement: the two lines with which every visit
// query begins. The runs that decide kind, doctor and settlement in the program read this.
Query periodVisitsQuery();

// The same visits and, besides them, those whose personal number belongs to no insured person
// (the insured persons joined with a left join; such a row has every field of the person empty).
// The account of a run reads this to hear of those visits in its one read; they must never be
// counted. A condition on the person's fields added to its WHERE clause would drop them again.
Query periodVisitsOfAnyPersonQuery();

// The line of a morbidity query that a run replaces with its doctor and settlement filter.
inline constexpr std::size_t FilterLine = 4;

// The doctor condition of a morbidity filter; the code is bound as the parameter "lekar".
inline constexpr const char* DoctorCondition = " and osigurenici.lekar_s = :lekar";
inline constexpr const char* DoctorParam = "lekar";

} // namespace data
