// The account's sentences and the age columns' tool tips as the user reads them, in Macedonian:
// what the visits read are, each age column's real ages and the ages outside the form, how the
// general-medicine visits form's columns add up, and the examinations of no insured person.
#include "app/audit/accounttext.h"
#include "app/language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// The suite shares one QCoreApplication, because the sentences under test come out in the user's
// language only once translators are installed on an application object. Inside a TEST_F body the
// short name AccountText means this fixture, so the tests spell out app::audit::AccountText to
// reach the code they check.
class AccountText : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps a reference to argc and the argv pointer instead of copying them.
        // The three variables are static so that they are still there after this function returns,
        // for as long as the application lives.
        static int argc = 1;
        // An array rather than a pointer to a literal: argv holds char*, and a string literal does
        // not convert to a writable pointer.
        static char name[] = "izvestai-tests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        // The expected texts below are Macedonian, so any other language would fail them for a
        // reason that has nothing to do with the account. The installation is itself the asserted
        // expression, which the macro evaluates once; it needs the application made on the line
        // before.
        ASSERT_EQ(app::installTranslators(*application), app::Language::Macedonian);
    }
    // Destroys the application while the test program is still running; left to the static
    // pointer, that would happen only after main has returned.
    static void TearDownTestSuite() { application.reset(); }
    static inline std::unique_ptr<QCoreApplication> application;
};

// Builds the smallest account that a sentence needs. The morbidity flag is not derived from the
// form's name, so the caller has to pass a pair that belongs together. Counted must not exceed
// read, or the difference below turns negative.
reports::audit::RunAccount account(const char* form, bool morbidity, std::int64_t read, std::int64_t counted,
                                   std::int64_t withoutPerson) {
    reports::audit::RunAccount a;
    a.form = form;
    a.morbidity = morbidity;
    a.visitsRead = read;
    a.visitsCounted = counted;
    // The visits read but not counted are all put down to one reason, so that the figures add up:
    // 10 read and 8 counted leave 2 without an age band, while 3 and 3 leave none.
    a.notCounted.noAgeBand = read - counted;
    // Kept apart from the subtraction above: the first case passes 1 here and still has 10 read, 8
    // counted and 2 without an age band.
    a.visitsWithoutInsuredPerson = withoutPerson;
    return a;
}

// A case lists only the sentences it is about. Further sentences in the account do not fail it,
// and neither does their order; what must not appear is checked after the table.
TEST_F(AccountText, TheAccountSaysWhatItCounts) {
    const struct {
        const char* name;
        reports::audit::RunAccount account;
        std::vector<QString> sentences; // each one of the account's, whole
    } cases[] = {
        {"general medicine, morbidity",
         account("frxDeca", true, 10, 8, 1),
         {QStringLiteral("Прочитани се 10 посети од вид на услуга 1 или 2 (единствените видови што ги бројат обрасците "
                         "за заболувања) за периодот, лекарот и населбата; 8 од нив се вбројани во образецот."),
          QStringLiteral("Колоните по возраст ја бројат возраста на последниот ден од периодот, не секогаш како што "
                         "гласат нивните наслови: „20-24г.“ од 20 до 23 години; „25-34 г.“ од 24 до 33 години; "
                         "„35-44 г.“ од 34 до 43 години; „45-54 г.“ од 44 до 53 години; „55-64 г.“ од 54 до 63 "
                         "години; „65-74 г.“ од 64 до 73 години; „75и повеќе“ од 74 години до денот кога ќе наполнат "
                         "130."),
          QStringLiteral("Образецот ги брои пациентите на возраст од 20 години до денот кога ќе наполнат 130 на "
                         "последниот ден од периодот; пациентите под 20 години или над 130 години не се бројат "
                         "никаде во него."),
          // The whole practice's, whatever the doctor and settlement; one examination, in the singular.
          QStringLiteral("1 преглед од вид на услуга 1 или 2 во периодот, кај кој било лекар и од која било населба, "
                         "има матичен број што не припаѓа на ниеден осигуреник: ниеден образец не го брои. Проверката "
                         "на податоците го наведува.")}},
        {"school children, morbidity: the last column holds 24 to 26 years",
         account("frxMladina", true, 3, 3, 0),
         {QStringLiteral("Колоните по возраст ја бројат возраста на последниот ден од периодот, не секогаш како што "
                         "гласат нивните наслови: „до 7 г.“ 6 години; „7-9 г.“ од 7 до 8 години; „10-14 г.“ од 9 до 13 "
                         "години; „15-19 г.“ од 14 до 18 години; „20-24 г.“ од 19 до 23 години; „25г. и повеќе“ од 24 "
                         "до 26 години."),
          QStringLiteral("Образецот ги брои пациентите на возраст од 6 до 26 години на последниот ден од периодот; "
                         "пациентите под 6 години или 27 години и повеќе не се бројат никаде во него.")}},
        {"children, morbidity: months, and those born after the last day",
         account("frxDeca1", true, 3, 3, 0),
         {QStringLiteral("Колоните по возраст ја бројат возраста на последниот ден од периодот, не секогаш како што "
                         "гласат нивните наслови: „до 2 мес.“ под 2 месеци, како и родените по последниот ден од "
                         "периодот; „3-5 мес.“ од 2 до 4 месеци; „6-11 мес.“ од 5 до 10 месеци; „1-2 год.“ од 11 до "
                         "23 месеци; „3-4 год.“ од 2 до 3 години; „5-6 год.“ од 4 до 5 години."),
          QStringLiteral("Образецот ги брои пациентите на возраст под 6 години на последниот ден од периодот, како и "
                         "родените по него; пациентите 6 години и повеќе не се бројат никаде во него.")}},
        {"general medicine, visits: every kind of service, and column 14",
         account("frxPosetaOrdinacija", false, 10, 8, 2),
         {QStringLiteral("Прочитани се 10 посети од секој вид на услуга за периодот; 8 од нив се вбројани во "
                         "образецот."),
          QStringLiteral("Колоните 10, 12, 13 и 14 не се собираат во колоната 5: колоната 14 „Останати“ е колоната 5 "
                         "без колоната 11 (носителите на правото на здравствена заштита) и колоната 13 "
                         "(земјоделците), па членовите на семејството осигурени по основ 1 се бројат и во колоната 10 "
                         "и во колоната 14."),
          QStringLiteral("Образецот ги брои пациентите на возраст од 20 години до денот кога ќе наполнат 150 на "
                         "последниот ден од периодот; пациентите под 20 години или над 150 години не се бројат "
                         "никаде во него."),
          QStringLiteral("2 прегледи во периодот, кај кој било лекар и од која било населба, имаат матичен број што не "
                         "припаѓа на ниеден осигуреник: ниеден образец не ги брои. Проверката на податоците ги "
                         "наведува.")}},
        {"children, visits: a year in the singular",
         account("frxPosetaDeca", false, 1, 1, 0),
         {QStringLiteral("Прочитана е 1 посета од секој вид на услуга за периодот; 1 од нив се вбројани во "
                         "образецот."),
          QStringLiteral("Колоните по возраст ја бројат возраста на последниот ден од периодот, не секогаш како што "
                         "гласат нивните наслови: „0 год“ под 1 година, како и родените по последниот ден од "
                         "периодот; „1 - 2“ 1 година; „3 - 5“ од 2 до 4 години; „6 год“ 5 години.")}},
    };
    for (const auto& c : cases) {
        const QStringList sentences = app::audit::AccountText::sentences(c.account);
        // On a string list, contains compares whole entries, not parts of them, so one changed
        // word or number fails the case. EXPECT lets the loop go on, and one run then reports the
        // other missing sentences too, each with the full account beside it.
        for (const QString& sentence : c.sentences)
            EXPECT_TRUE(sentences.contains(sentence)) << c.name << "\n  wanted: " << sentence.toStdString()
                                                      << "\n  the account: "
                                                      << sentences.join(QStringLiteral("\n  ")).toStdString();
    }
    // Only the general-medicine visits form has columns that do not add up; it has no age column
    // but its total.
    const QStringList general = app::audit::AccountText::sentences(account("frxPosetaOrdinacija", false, 1, 1, 0));
    const QStringList school = app::audit::AccountText::sentences(account("frxPosetaMladina", false, 1, 1, 0));
    // The filter keeps the sentences that contain the given text, so an empty result proves that
    // the general-medicine form says nothing about age columns. The table above can only ask for
    // sentences that are present.
    EXPECT_TRUE(general.filter(QStringLiteral("Колоните по возраст")).isEmpty());
    EXPECT_TRUE(school.filter(QStringLiteral("Колоните 10")).isEmpty());
    // Counts sentences, not occurrences: exactly one may give the last column's range, which ends
    // at 26 years here as it does on the school children's morbidity form.
    EXPECT_EQ(school.filter(QStringLiteral("од 24 до 26 години")).size(), 1);
}

// The months in the tips follow from the years: the first is the lower age times 12, the last is
// the month before the next birthday after the upper age. For 24 to 33 years that is 24 x 12 = 288
// and 33 x 12 + 11 = 407; for 6 years alone, 72 and 83.
TEST_F(AccountText, AnAgeColumnsHeadingCellsTellItsAges) {
    const struct {
        const char* name;
        reports::audit::Form form;
        // The number in a cell's name is not a band's index that holds across names: HeadBand8 and
        // page5column9 lead to the same band of the same form.
        const char* cell;
        const char* tip; // empty: the cell heads no age column
    } cases[] = {
        {"a band's heading", MorbidityForm::Deca, "HeadBand8",
         "„25-34 г.“ ги брои пациентите на возраст од 24 до 33 години (од 288 до 407 месеци) на последниот ден од "
         "периодот."},
        {"its column number on a later page, any letter case", MorbidityForm::Deca, "page5column9",
         "„25-34 г.“ ги брои пациентите на возраст од 24 до 33 години (од 288 до 407 месеци) на последниот ден од "
         "периодот."},
        {"one year", MorbidityForm::Mladina, "HeadSex6",
         "„до 7 г.“ ги брои пациентите на возраст 6 години (од 72 до 83 месеци) на последниот ден од периодот."},
        {"months, and those born after the last day", MorbidityForm::PolDeca, "HeadBand6",
         "„до 2 мес.“ ги брои пациентите на возраст под 2 месеци на последниот ден од периодот, како и родените по "
         "него."},
        {"first visits only", VisitsForm::PosetaMladina, "Memo12",
         "„7 - 9“ ги брои пациентите на возраст од 7 до 8 години (од 84 до 107 месеци) на последниот ден од периодот. "
         "Во неа се бројат само првите посети (вид на услуга 1 или 2)."},
        {"a count cell", MorbidityForm::Deca, "memo74", ""},
        {"a visits form's count", VisitsForm::PosetaDeca, "do1_grad", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::audit::AccountText::ageColumnTip(c.form, QString::fromLatin1(c.cell)), QString::fromUtf8(c.tip))
            << c.name;
}

// One line is filled in step by step, and the later checks rely on what the earlier steps have
// set.
TEST_F(AccountText, TheDataCheckNamesTheDoctorAndTheExaminationOfNoInsuredPerson) {
    reports::audit::CheckLine line;
    line.problems = {reports::audit::Problem::NoInsuredPerson};
    line.registeredDoctor = "000102";
    // With no name known, the doctor's code stands alone, its leading zeros kept.
    EXPECT_EQ(app::audit::AccountText::doctor(line), QStringLiteral("000102"));
    line.doctorName = "Ilievska Ana";
    // The name is stored in Latin letters and shown in Cyrillic, with the code after it in
    // brackets.
    EXPECT_EQ(app::audit::AccountText::doctor(line), QStringLiteral("Илиевска Ана (000102)"));
    EXPECT_EQ(app::audit::AccountText::problem(line),
              QStringLiteral("преглед со матичен број што не припаѓа на ниеден осигуреник: ниеден образец не го брои"));
    // A form that would stop is named by its title, not by a name of the program's.
    line.problems = {reports::audit::Problem::UnreadableSexDigits};
    // The problem list was replaced just before, not added to, so the sentence speaks of this
    // problem alone; the form listed here supplies the title in quotation marks at its end.
    line.stops = {MorbidityForm::Deca};
    EXPECT_EQ(app::audit::AccountText::problem(line),
              QStringLiteral("цифрите за полот во матичниот број не можат да се прочитаат: го запира „Утврдени "
                             "заболувања – состојби според возраста и полот, општа медицина“"));
}

} // namespace
