/*
 * Builds the fixed query texts from shared lines, so that the visit queries agree on their join
 * and period. The period's two dates are left as parameters, to be bound before a query is
 * executed.
 */
#include "data/querycatalogue.h"

#include "data/settlements.h"

namespace data {

namespace {

const char* const JoinLine = "select * from  PREGLEDI1 inner join osigurenici on osigurenici.mb = pregledi1.mb";
// The left join keeps a visit without an insured person, its person fields null; the inner join
// above drops it.
const char* const LeftJoinLine = "select * from  PREGLEDI1 left join osigurenici on osigurenici.mb = pregledi1.mb";
const char* const PeriodLine = "WHERE DATA  between  :datumod and :datumdo";
// An SQL comment, so a morbidity query is valid as it stands, before a run sets its filter.
const char* const FilterMark = "/*dodaden uslov*/";
const char* const OrderLine = "order by data";

// The condition lines land between the WHERE line and the ordering, so they must continue that
// WHERE clause.
Query visitQuery(const char* name, const std::vector<std::string>& condition) {
    std::vector<std::string> lines = {JoinLine, PeriodLine};
    lines.insert(lines.end(), condition.begin(), condition.end());
    lines.emplace_back(OrderLine);
    return Query(name, std::move(lines));
}

} // namespace

Query periodVisitsQuery() { return Query("qPoseti", {JoinLine, PeriodLine}); }

Query periodVisitsOfAnyPersonQuery() { return Query("qPosetiSiteMb", {LeftJoinLine, PeriodLine}); }

// The cast cuts the joined name to 40 characters, and a null in pre or ime makes the whole name
// null, which ResultSet reads as empty text.
QueryCatalogue::QueryCatalogue()
    : qLekar("qLekar", {"select lekar_s,cast(pre||' '||ime as varchar(40)) as ime,ops_s from Lekari",
                        "where aktiven=true"}),
      qPZU("qPZU", {"select * from PZO"}),
      qIzvestajDeca("qIzvestajDeca", {JoinLine, PeriodLine,
                                      "and (pregledi1.vidnausluga='1' or pregledi1.vidnausluga='2') ", FilterMark,
                                      OrderLine}),
      qIzvestajMladina("qIzvestajMladina", {JoinLine, PeriodLine,
                                            "and (pregledi1.vidnausluga='1' or pregledi1.vidnausluga='2')",
                                            FilterMark, OrderLine}),
      qIzvestajPolDeca("qIzvestajPolDeca", {JoinLine, PeriodLine,
                                            "and (pregledi1.vidnausluga='1' or pregledi1.vidnausluga='2')",
                                            FilterMark, OrderLine}),
      qPosetaDecaGrad(visitQuery("qPosetaDecaGrad", visitUrbanConditionLines())),
      qPosetaDecaSelo(visitQuery("qPosetaDecaSelo", visitRuralConditionLines())) {}

} // namespace data
