/*
 * Runs a doctor or institution query through ResultSet and copies its rows into plain structs that
 * no longer depend on the result. Columns are looked up by name, so the order of a select list
 * does not matter, and a text column the query lacks reads as empty.
 */
#include "data/lookups.h"

#include "data/resultset.h"

namespace data {

std::vector<Doctor> loadDoctors(const Connection& connection, const Query& qLekar) {
    ResultSet result(connection, qLekar);
    const int code = result.column("lekar_s");
    const int name = result.column("ime");
    const int ops = result.column("ops_s");
    // -1 when the query does not select aktiven, as with the catalogue's qLekar, whose where
    // clause already admits active doctors only; each row then counts as active.
    const int active = result.column("aktiven");
    std::vector<Doctor> doctors;
    doctors.reserve(static_cast<std::size_t>(result.rows()));
    for (int r = 0; r < result.rows(); ++r)
        doctors.push_back({result.text(r, code), result.text(r, name), result.text(r, ops),
                           active < 0 || result.text(r, active) != "f"});
    return doctors;
}

std::vector<Doctor> loadEveryDoctor(const Connection& connection) {
    // The server sorts by the output column ime, so by pre and name joined, not by the stored ime;
    // lekar_s settles equal names.
    return loadDoctors(connection, Query("qSiteLekari", {"select lekar_s,cast(pre||' '||ime as varchar(40)) as ime,"
                                                         "ops_s,aktiven from Lekari",
                                                         "order by ime, lekar_s"}));
}

Institution loadInstitution(const Connection& connection, const Query& qPZU) {
    ResultSet result(connection, qPZU);
    if (result.rows() == 0)
        return {};
    auto field = [&](const char* name) { return result.text(0, result.column(name)); };
    return {field("naziv"), field("adresa"), field("mesto"), field("dan_broj"), field("ziro"), field("deponent"),
            field("mb_statistika")};
}

} // namespace data
