<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="mk_MK" sourcelanguage="en">
<context>
    <name>VisitLists</name>
    <message>
        <source>A workbook&apos;s sheet holds at most %1 lines and the list has %2. Save it as CSV instead.</source>
        <translation>Листот на работната книга собира најмногу %1 редови, а списокот има %2. Зачувајте го како CSV.</translation>
    </message>
</context>
<context>
    <name>app::AllSixDialog</name>
    <message>
        <source>All six forms of a period</source>
        <translation>Сите шест обрасци за период</translation>
    </message>
    <message>
        <source>Settlement:</source>
        <translation>Населба:</translation>
    </message>
    <message>
        <source>The doctor and the settlement apply to the three morbidity forms; the visits forms always count urban and rural visits side by side.</source>
        <translation>Лекарот и населбата важат за трите обрасци за заболувања; обрасците за посети секогаш ги бројат посетите од град и село една до друга.</translation>
    </message>
    <message>
        <source>Make the six forms</source>
        <translation>Изготви ги шесте обрасци</translation>
    </message>
</context>
<context>
    <name>app::ConnectionProblem</name>
    <message>
        <source>this computer</source>
        <translation>овој компјутер</translation>
    </message>
    <message>
        <source>No database server answers at %1, port %2: check that the server is running and that this computer reaches it.</source>
        <translation>На %1, порта %2, не одговара сервер на базата: проверете дали серверот работи и дали овој компјутер стига до него.</translation>
    </message>
    <message>
        <source>The server at %1, port %2, refused the login of user %4: the password set for this installation is wrong or missing.</source>
        <translation>Серверот на %1, порта %2, не го прими најавувањето на корисникот %4: лозинката поставена за оваа инсталација е погрешна или ја нема.</translation>
    </message>
    <message>
        <source>The server at %1, port %2, has no database named %3.</source>
        <translation>Серверот на %1, порта %2, нема база со име %3.</translation>
    </message>
    <message>
        <source>The server at %1, port %2, did not answer in time: check the network and try again.</source>
        <translation>Серверот на %1, порта %2, не одговори навреме: проверете ја мрежата и обидете се повторно.</translation>
    </message>
    <message>
        <source>The server at %1, port %2, did not accept the connection.</source>
        <translation>Серверот на %1, порта %2, не ја прифати врската.</translation>
    </message>
    <message>
        <source>The configuration file %1 was not found, so the server&apos;s address is not known.</source>
        <translation>Датотеката со поставки %1 не е пронајдена, па адресата на серверот не е позната.</translation>
    </message>
    <message>
        <source>The configuration file %1 cannot be read, so the server&apos;s address is not known.</source>
        <translation>Датотеката со поставки %1 не може да се прочита, па адресата на серверот не е позната.</translation>
    </message>
    <message>
        <source>The database server accepted the password but warns that it is stored the old way (MD5), which its later versions refuse: ask the server&apos;s administrator to set the password again.</source>
        <translation>Серверот на базата ја прифати лозинката, но предупредува дека е зачувана на стариот начин (MD5), кој неговите понови верзии го одбиваат: побарајте од администраторот на серверот повторно да ја постави лозинката.</translation>
    </message>
    <message>
        <source>The database server warned on connecting: %1</source>
        <translation>Серверот на базата предупреди при поврзувањето: %1</translation>
    </message>
    <message>
        <source>The server at %1, port %2, is PostgreSQL %5; the program needs 9.6 or later.</source>
        <translation>Серверот на %1, порта %2, е PostgreSQL %5; на програмата ѝ треба 9.6 или понова верзија.</translation>
    </message>
    <message>
        <source>The database server at %1, port %2, is shutting down or starting up: try again in a minute.</source>
        <translation>Серверот на базата на %1, порта %2, се исклучува или штотуку се вклучува: обидете се повторно за една минута.</translation>
    </message>
</context>
<context>
    <name>app::DataCheckDialog</name>
    <message>
        <source>Data check</source>
        <translation>Проверка на податоците</translation>
    </message>
    <message>
        <source>Every doctor&apos;s patients</source>
        <translation>Пациентите на сите лекари</translation>
    </message>
    <message>
        <source>%1, no longer active</source>
        <translation>%1, повеќе не е активен</translation>
    </message>
    <message>
        <source>Lists the patients whose records would stop a form or make the account warn, and the examinations whose personal number belongs to no insured person, so that they can be corrected in the practice&apos;s program. With a doctor: the doctor&apos;s registered patients and the examinations the doctor made.</source>
        <translation>Ги наведува пациентите чии записи би запреле образец или за кои пресметката предупредува, и прегледите чиј матичен број не припаѓа на ниеден осигуреник, за да се поправат во програмата на ординацијата. Со лекар: пациентите што го избрале лекарот и прегледите што тој ги направил.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Провери</translation>
    </message>
</context>
<context>
    <name>app::DatabaseError</name>
    <message>
        <source>The table %1 is locked by another program (%2), so the count stopped waiting for it. Run the command again when that program has finished its work.</source>
        <translation>Табелата %1 е заклучена од друга програма (%2), па броењето престана да ја чека. Повторете ја командата кога таа програма ќе ја заврши својата работа.</translation>
    </message>
    <message>
        <source>The table %1 is locked by another session, so the count stopped waiting for it. Run the command again later.</source>
        <translation>Табелата %1 е заклучена од друга сесија, па броењето престана да ја чека. Повторете ја командата подоцна.</translation>
    </message>
    <message>
        <source>A table the count reads is locked by another session, so the count stopped waiting for it. Run the command again later.</source>
        <translation>Табела што броењето ја чита е заклучена од друга сесија, па броењето престана да ја чека. Повторете ја командата подоцна.</translation>
    </message>
    <message>
        <source>The database did not finish the count within its time limit, so it was stopped. Choose a shorter period, or run it again when the server is less busy.</source>
        <translation>Базата не го заврши броењето во дозволеното време, па тоа беше прекинато. Изберете пократок период или повторете кога серверот е помалку зафатен.</translation>
    </message>
    <message>
        <source>The birth date of the insured person %1 is not a day, at visit number %2 of %3. Correct the birth date in the capitation program and run the report again.</source>
        <translation>Датумот на раѓање на осигуреникот %1 не е ден, кај посетата број %2 од %3. Поправете го датумот на раѓање во програмата за капитација и повторете го извештајот.</translation>
    </message>
    <message>
        <source>The connection to the database server was lost. Run the command again: the program connects anew.</source>
        <translation>Врската со серверот на базата е изгубена. Повторете ја командата: програмата повторно се поврзува.</translation>
    </message>
    <message>
        <source>The count was cancelled.</source>
        <translation>Броењето е откажано.</translation>
    </message>
    <message>
        <source>The database reported an error, and the command stopped.</source>
        <translation>Базата пријави грешка и командата запре.</translation>
    </message>
    <message>
        <source>Some characters of the database&apos;s text (%1) could not be read in its encoding: a replacement mark stands in their place.</source>
        <translation>Некои знаци од текстот на базата (%1) не можеа да се прочитаат во нејзиното кодирање: на нивно место стои знак за замена.</translation>
    </message>
    <message>
        <source>The database %1 on %2, port %3, holds no table %4 of the practice&apos;s capitation program: correct the database named in the configuration file.</source>
        <translation>Базата %1 на %2, порта %3, нема табела %4 на програмата за капитација на ординацијата: поправете ја базата наведена во конфигурациската датотека.</translation>
    </message>
    <message>
        <source>The database does not say what encoding its text is in (SQL_ASCII), and it was read as %1; name the right one with the key encoding in the [server] section of the configuration file, for example encoding=WIN1251.</source>
        <translation>Базата не кажува во кое кодирање е нејзиниот текст (SQL_ASCII) и тој беше прочитан како %1; наведете го вистинското со клучот encoding во делот [server] од конфигурациската датотека, на пример encoding=WIN1251.</translation>
    </message>
</context>
<context>
    <name>app::DatePicker</name>
    <message>
        <source>dd.mm.yyyy</source>
        <translation>дд.мм.гггг</translation>
    </message>
    <message>
        <source>A date as day.month.year, for example 31.12.2025; Alt+Down opens a calendar.</source>
        <translation>Датум како ден.месец.година, на пример 31.12.2025; Alt+Надолу отвора календар.</translation>
    </message>
    <message>
        <source>Choose the date in a calendar</source>
        <translation>Изберете го датумот во календар</translation>
    </message>
    <message>
        <source>There is no such date. Type it as day.month.year, for example 31.12.2025.</source>
        <translation>Таков датум нема. Внесете го како ден.месец.година, на пример 31.12.2025.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Датум</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in &quot;%2&quot;</source>
        <translation>„%1“ во „%2“</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1 is empty. Type the date as day.month.year, for example 31.12.2025.</source>
        <translation>Полето %1 е празно. Внесете го датумот како ден.месец.година, на пример 31.12.2025.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a date. Type it as day.month.year, for example 31.12.2025, or as 2025-12-31.</source>
        <translation>%1: „%2“ не е датум. Внесете го како ден.месец.година, на пример 31.12.2025, или како 2025-12-31.</translation>
    </message>
</context>
<context>
    <name>app::Desktop</name>
    <message>
        <source>Statistical reports</source>
        <translation>Статистички извештаи</translation>
    </message>
</context>
<context>
    <name>app::ExchangeExport</name>
    <message>
        <source>Export to ADX</source>
        <translation>Извоз во ADX</translation>
    </message>
    <message>
        <source>Export to DHIS2</source>
        <translation>Извоз во DHIS2</translation>
    </message>
    <message>
        <source>ADX documents (*.xml)</source>
        <translation>ADX документи (*.xml)</translation>
    </message>
    <message>
        <source>DHIS2 data value sets (*.json)</source>
        <translation>DHIS2 збирови на податоци (*.json)</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 не може да се запише: %2</translation>
    </message>
    <message>
        <source>Exported to %1 with the institute&apos;s identifiers from %2.</source>
        <translation>Извезено во %1 со ознаките на институтот од %2.</translation>
    </message>
    <message>
        <source>Exported to %1 with the readable identifiers: the configuration file names no mapping of the institute for this form.</source>
        <translation>Извезено во %1 со читливите ознаки: конфигурациската датотека не наведува пресликување на институтот за овој образец.</translation>
    </message>
</context>
<context>
    <name>app::ExplainedRuns</name>
    <message>
        <source>The visits could not be read.</source>
        <translation>Посетите не можеа да се прочитаат.</translation>
    </message>
    <message>
        <source>Data check of %1 to %2</source>
        <translation>Проверка на податоците од %1 до %2</translation>
    </message>
    <message>
        <source>(a form would stop)</source>
        <translation>(образец би запрел)</translation>
    </message>
    <message>
        <source>Reading the visits...</source>
        <translation>Се читаат посетите…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Visits read: %1</source>
        <translation>Прочитани посети: %1</translation>
    </message>
</context>
<context>
    <name>app::ExportOptionsDialog</name>
    <message>
        <source>Export to %1</source>
        <translation>Извоз во %1</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Страници</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Сите</translation>
    </message>
    <message>
        <source>&amp;Current page</source>
        <translation>&amp;Тековната страница</translation>
    </message>
    <message>
        <source>&amp;Pages</source>
        <translation>Ст&amp;раници</translation>
    </message>
    <message>
        <source>to</source>
        <translation>до</translation>
    </message>
    <message>
        <source>UTF-8 with byte order mark</source>
        <translation>UTF-8 со ознака за редослед на бајти (BOM)</translation>
    </message>
    <message>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (кирилица)</translation>
    </message>
    <message>
        <source>As stored (8-bit form texts)</source>
        <translation>Како што се зачувани (8-битни текстови на обрасците)</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Кодирање:</translation>
    </message>
</context>
<context>
    <name>app::FindBar</name>
    <message>
        <source>Text to find</source>
        <translation>Текст за барање</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Барај:</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Барај &amp;следно</translation>
    </message>
    <message>
        <source>Close the find bar (Esc)</source>
        <translation>Затвори го барањето (Esc)</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Затвори го барањето</translation>
    </message>
</context>
<context>
    <name>app::FormTitles</name>
    <message>
        <source>Diseases and conditions by age and sex, general medicine</source>
        <translation>Утврдени заболувања – состојби според возраста и полот, општа медицина</translation>
    </message>
    <message>
        <source>Diseases and conditions by age and sex, school children and youth</source>
        <translation>Утврдени заболувања – состојби според возраста и полот, училишни деца и младина</translation>
    </message>
    <message>
        <source>Diseases and conditions by age and sex, children</source>
        <translation>Утврдени заболувања – состојби според возраста и полот, деца</translation>
    </message>
    <message>
        <source>Visits to the surgery, general medicine</source>
        <translation>Посета на ординација, општа медицина</translation>
    </message>
    <message>
        <source>Visits to the surgery, school children and youth</source>
        <translation>Посета на ординација, училишни деца и младина</translation>
    </message>
    <message>
        <source>Visits to the surgery, children</source>
        <translation>Посета на ординација, деца</translation>
    </message>
</context>
<context>
    <name>app::MainWindow</name>
    <message>
        <source>All six forms of a period...</source>
        <translation>Сите шест обрасци за период...</translation>
    </message>
    <message>
        <source>Connect again</source>
        <translation>Поврзи се повторно</translation>
    </message>
    <message>
        <source>this computer</source>
        <translation>овој компјутер</translation>
    </message>
    <message>
        <source>Not connected to the database (%1, port %2)</source>
        <translation>Нема врска со базата (%1, порта %2)</translation>
    </message>
    <message>
        <source>Data check...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>Make the form now?</source>
        <translation>Да се направи образецот сега?</translation>
    </message>
    <message>
        <source>Forms made...</source>
        <translation>Изготвени обрасци...</translation>
    </message>
    <message>
        <source>The forms recorded as handed in: open them, see what changed since</source>
        <translation>Обрасците евидентирани како предадени: отворете ги, видете што се променило оттогаш</translation>
    </message>
    <message>
        <source>Statistical Reports</source>
        <translation>Статистички извештаи</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Отвори...</translation>
    </message>
    <message>
        <source>Open a saved report (.%1); no connection is needed</source>
        <translation>Отвора зачуван извештај (.%1); не е потребна врска со базата</translation>
    </message>
</context>
<context>
    <name>app::PageSetupDialog</name>
    <message>
        <source>The forms are A4 in landscape orientation and always print that way.</source>
        <translation>Обрасците се A4 во пејзажна ориентација и секогаш така се печатат.</translation>
    </message>
    <message>
        <source>&amp;Fit the page to the printable area</source>
        <translation>&amp;Собери ја страницата во површината за печатење</translation>
    </message>
    <message>
        <source>Scales the page down where the printer cannot print as close to the edge of the paper as the form&apos;s margins, so that nothing is cut.</source>
        <translation>Ја намалува страницата кога печатачот не може да печати толку близу до работ на хартијата колку што се маргините на обрасцот, за ништо да не се пресече.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматски</translation>
    </message>
    <message>
        <source>The only tray</source>
        <translation>Единствената фиока</translation>
    </message>
    <message>
        <source>Lower tray</source>
        <translation>Долна фиока</translation>
    </message>
    <message>
        <source>Middle tray</source>
        <translation>Средна фиока</translation>
    </message>
    <message>
        <source>Manual feed</source>
        <translation>Рачно внесување</translation>
    </message>
    <message>
        <source>Large capacity tray</source>
        <translation>Фиока со голем капацитет</translation>
    </message>
    <message>
        <source>Paper source %1</source>
        <translation>Извор на хартија %1</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Поставки на страница</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Нема инсталиран печатач</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>&amp;Печатач:</translation>
    </message>
    <message>
        <source>Paper &amp;source:</source>
        <translation>&amp;Извор на хартија:</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Образец</translation>
    </message>
</context>
<context>
    <name>app::PendingAccountPanel</name>
    <message>
        <source>The account of the visits is being read: the form is complete, the account says what became of every visit the run read.</source>
        <translation>Пресметката на посетите се подготвува: образецот е целосен, а пресметката кажува што станало со секоја прочитана посета.</translation>
    </message>
    <message>
        <source>The account of the visits could not be read.</source>
        <translation>Пресметката на посетите не можеше да се направи.</translation>
    </message>
    <message>
        <source>The visits changed after the form was counted: this account is of the visits as they are now. Run the form again for a form and an account that agree.</source>
        <translation>Посетите се променија откако образецот беше изброен: оваа пресметка е за посетите какви што се сега. Извршете го образецот повторно за образец и пресметка што се согласуваат.</translation>
    </message>
</context>
<context>
    <name>app::PresetBox</name>
    <message>
        <source>Last three months</source>
        <translation>Последните три месеци</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Претходниот месец</translation>
    </message>
    <message>
        <source>Previous quarter</source>
        <translation>Претходното тромесечје</translation>
    </message>
    <message>
        <source>Previous half-year</source>
        <translation>Претходното полугодие</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Претходната година</translation>
    </message>
    <message>
        <source>Another period</source>
        <translation>Друг период</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Sets both dates to a whole period before today</source>
        <translation>Ги поставува двата датума на цел период пред денес</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Период:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
</context>
<context>
    <name>app::PreviewWindow</name>
    <message>
        <source>Reports</source>
        <translation>Извештаи</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>The page shown</source>
        <translation>Прикажаната страница</translation>
    </message>
    <message>
        <source>No program on this computer opens %1.</source>
        <translation>На овој компјутер нема програма што го отвора %1.</translation>
    </message>
    <message>
        <source>Visits behind this cell...</source>
        <translation>Посетите зад оваа ќелија...</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печати</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>Печати го извештајот</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Поставки на страница</translation>
    </message>
    <message>
        <source>Printer, paper source and fitting the page</source>
        <translation>Печатач, извор на хартија и собирање на страницата</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Export to a PDF file</source>
        <translation>Извези во PDF-датотека</translation>
    </message>
    <message>
        <source>RTF</source>
        <translation>RTF</translation>
    </message>
    <message>
        <source>Export to an RTF file for word processors</source>
        <translation>Извези во RTF-датотека за програми за обработка на текст</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Export to a CSV file for spreadsheets</source>
        <translation>Извези во CSV-датотека за табеларни пресметки</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зачувај</translation>
    </message>
    <message>
        <source>Save the prepared report</source>
        <translation>Зачувај го подготвениот извештај</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>Open a saved report</source>
        <translation>Отвори зачуван извештај</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Барај</translation>
    </message>
    <message>
        <source>Find a text in the report</source>
        <translation>Барај текст во извештајот</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Барај следно</translation>
    </message>
    <message>
        <source>Find the next place of the text</source>
        <translation>Барај го следното место на текстот</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Прва страница</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Претходна страница</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Следна страница</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Последна страница</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Зголеми</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Намали</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Цела страница</translation>
    </message>
    <message>
        <source>Show the whole page</source>
        <translation>Прикажи ја целата страница</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Ширина на страница</translation>
    </message>
    <message>
        <source>Fit the page&apos;s width to the window</source>
        <translation>Прилагоди ја ширината на страницата кон прозорецот</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Close the preview</source>
        <translation>Затвори го прегледот</translation>
    </message>
    <message>
        <source>There is not enough memory for this. Close other programs and try again.</source>
        <translation>Нема доволно меморија за ова. Затворете други програми и обидете се повторно.</translation>
    </message>
    <message>
        <source>The action failed: %1</source>
        <translation>Дејството не успеа: %1</translation>
    </message>
    <message>
        <source>Open the file</source>
        <translation>Отвори ја датотеката</translation>
    </message>
    <message>
        <source>Open its folder</source>
        <translation>Отвори ја папката</translation>
    </message>
    <message>
        <source> of %1 </source>
        <translation> од %1 </translation>
    </message>
    <message>
        <source>Found on page %1.</source>
        <translation>Пронајдено на страница %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found.</source>
        <translation>„%1“ не е пронајдено.</translation>
    </message>
    <message>
        <source>Sent to the printer.</source>
        <translation>Испратено до печатачот.</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Извоз во PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-датотеки (*.pdf)</translation>
    </message>
    <message>
        <source>Export to RTF</source>
        <translation>Извоз во RTF</translation>
    </message>
    <message>
        <source>RTF files (*.rtf)</source>
        <translation>RTF-датотеки (*.rtf)</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>Извоз во CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-датотеки (*.csv)</translation>
    </message>
    <message>
        <source>Exported to %1.</source>
        <translation>Извезено во %1.</translation>
    </message>
    <message>
        <source>The chosen page range holds no page of this report.</source>
        <translation>Избраниот опсег не содржи ниту една страница од овој извештај.</translation>
    </message>
    <message>
        <source>Exporting %1 ...</source>
        <translation>Се извезува %1 ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>Извозот е откажан; не е запишана датотека.</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Зачувај извештај</translation>
    </message>
    <message>
        <source>Saved reports (*.%1)</source>
        <translation>Зачувани извештаи (*.%1)</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Зачувано во %1.</translation>
    </message>
    <message>
        <source>Open report</source>
        <translation>Отвори извештај</translation>
    </message>
    <message>
        <source>Opened %1.</source>
        <translation>Отворено: %1.</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 не може да се отвори: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened. %2</source>
        <translation>%1 не може да се отвори. %2</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Печати ги сите</translation>
    </message>
    <message>
        <source>Print every report of this preview</source>
        <translation>Печати ги сите извештаи од овој преглед</translation>
    </message>
    <message>
        <source>Export every report into one folder, named by form and period</source>
        <translation>Извези ги сите извештаи во една папка, именувани според образецот и периодот</translation>
    </message>
    <message>
        <source>Exported %1 files to %2.</source>
        <translation>Извезени се %1 датотеки во %2.</translation>
    </message>
    <message>
        <source>Page of the report</source>
        <translation>Страница од извештајот</translation>
    </message>
    <message>
        <source>ADX…</source>
        <translation>ADX…</translation>
    </message>
    <message>
        <source>Export for the regional institute as ADX</source>
        <translation>Извоз за регионалниот институт како ADX</translation>
    </message>
    <message>
        <source>DHIS2…</source>
        <translation>DHIS2…</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Export to an Excel workbook (.xlsx), the counts as numbers</source>
        <translation>Извези во Excel-работна книга (.xlsx), со бројките како броеви</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Извоз во Excel</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-работни книги (*.xlsx)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>More actions</source>
        <translation>Уште дејства</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Извези</translation>
    </message>
    <message>
        <source>Export for the regional institute as a DHIS2 data value set</source>
        <translation>Извоз за регионалниот институт како DHIS2 збир на податоци</translation>
    </message>
    <message>
        <source>Export the report to a file: PDF, RTF, CSV, Excel, or ADX and DHIS2 for the institute</source>
        <translation>Извоз на извештајот во датотека: PDF, RTF, CSV, Excel, или ADX и DHIS2 за институтот</translation>
    </message>
    <message>
        <source>Zoom: fit the whole page or the page&apos;s width to the window</source>
        <translation>Големина на приказот: целата страница или ширината на страницата во прозорецот</translation>
    </message>
    <message>
        <source>Export all...</source>
        <translation>Извези ги сите...</translation>
    </message>
</context>
<context>
    <name>app::RunAccounts</name>
    <message>
        <source>The account of the visits could not be read.</source>
        <translation>Пресметката на посетите не можеше да се направи.</translation>
    </message>
    <message>
        <source>The account of the visits was not read to its end.</source>
        <translation>Пресметката на посетите не беше доведена до крај.</translation>
    </message>
</context>
<context>
    <name>app::RunIndicator</name>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Visits read</source>
        <translation>Прочитани посети</translation>
    </message>
    <message>
        <source>Cancel the report</source>
        <translation>Откажи го извештајот</translation>
    </message>
    <message>
        <source>%1 visits read</source>
        <translation>Прочитани посети: %1</translation>
    </message>
</context>
<context>
    <name>app::StandardPreviewDialogs</name>
    <message>
        <source>No printer is installed on this computer. Export the report to a PDF file instead, to print it elsewhere?</source>
        <translation>На овој компјутер нема инсталиран печатач. Да се извезе ли извештајот во PDF-датотека, за да се испечати на друго место?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печати</translation>
    </message>
    <message>
        <source>Export all</source>
        <translation>Извези ги сите</translation>
    </message>
    <message>
        <source>Format of the files:</source>
        <translation>Формат на датотеките:</translation>
    </message>
    <message>
        <source>Folder for the files</source>
        <translation>Папка за датотеките</translation>
    </message>
    <message>
        <source>These files exist already:
%1

Replace them?</source>
        <translation>Овие датотеки веќе постојат:
%1

Да се заменат ли?</translation>
    </message>
</context>
<context>
    <name>app::audit::AccountText</name>
    <message>
        <source>The period starts after it ends.</source>
        <translation>Периодот започнува по својот крај.</translation>
    </message>
    <message>
        <source>No visits in the period; the practice&apos;s visits run from %1 to %2.</source>
        <translation>Нема посети во периодот; посетите во ординацијата се од %1 до %2.</translation>
    </message>
    <message>
        <source>No visits in the period; the practice has no visits at all.</source>
        <translation>Нема посети во периодот; во ординацијата воопшто нема посети.</translation>
    </message>
    <message>
        <source>the sex digits of the personal number cannot be read: stops %1</source>
        <translation>цифрите за полот во матичниот број не можат да се прочитаат: го запира %1</translation>
    </message>
    <message>
        <source>no birth date</source>
        <translation>нема датум на раѓање</translation>
    </message>
    <message>
        <source>no settlement code</source>
        <translation>нема шифра на населено место</translation>
    </message>
    <message>
        <source>personal number not valid</source>
        <translation>неисправен матичен број</translation>
    </message>
    <message>
        <source>the personal number gives another birth date</source>
        <translation>матичниот број дава друг датум на раѓање</translation>
    </message>
    <message>
        <source>The sex digits (10 to 12) of the personal number %1 cannot be read, at the visit of %2 with doctor %3. Correct the personal number in the practice&apos;s program and make the form again.</source>
        <translation>Цифрите за полот (10 до 12) во матичниот број %1 не можат да се прочитаат, кај посетата од %2 кај лекарот %3. Поправете го матичниот број во програмата на ординацијата и направете го образецот повторно.</translation>
    </message>
    <message>
        <source>The sex digits (10 to 12) of the personal number %1 cannot be read. Correct the personal number in the practice&apos;s program and make the form again.</source>
        <translation>Цифрите за полот (10 до 12) во матичниот број %1 не можат да се прочитаат. Поправете го матичниот број во програмата на ординацијата и направете го образецот повторно.</translation>
    </message>
    <message>
        <source>The period %1 to %2 runs backwards: its first day comes after its last. Correct the dates.</source>
        <translation>Периодот од %1 до %2 е обратен: неговиот прв ден доаѓа по последниот. Поправете ги датумите.</translation>
    </message>
    <message>
        <source>The period ends on %1, after today (%2): visits of its last days may still be entered.</source>
        <translation>Периодот завршува на %1, по денешниот ден (%2): посетите од неговите последни денови можеби сѐ уште се внесуваат.</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message numerus="yes">
        <source>%n visits have a diagnosis that is in no row of the form: they count nowhere.</source>
        <translation>
            <numerusform>%n посета има дијагноза што не е во ниеден ред на образецот: не се брои никаде.</numerusform>
            <numerusform>%n посети имаат дијагноза што не е во ниеден ред на образецот: не се бројат никаде.</numerusform>
            <numerusform>%n посети имаат дијагноза што не е во ниеден ред на образецот: не се бројат никаде.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits are of patients in no age band of the form: they count nowhere.</source>
        <translation>
            <numerusform>%n посета е на пациент надвор од возрасните групи на образецот: не се брои никаде.</numerusform>
            <numerusform>%n посети се на пациенти надвор од возрасните групи на образецот: не се бројат никаде.</numerusform>
            <numerusform>%n посети се на пациенти надвор од возрасните групи на образецот: не се бројат никаде.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits have a diagnosis in %1 rows: the grand total is %2 higher than the visits counted.</source>
        <translation>
            <numerusform>%n посета има дијагноза во %1 реда: вкупниот збир е за %2 поголем од вбројаните посети.</numerusform>
            <numerusform>%n посети имаат дијагноза во %1 реда: вкупниот збир е за %2 поголем од вбројаните посети.</numerusform>
            <numerusform>%n посети имаат дијагноза во %1 реда: вкупниот збир е за %2 поголем од вбројаните посети.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits are of patients without a birth date: the forms take them as born on %1.</source>
        <translation>
            <numerusform>%n посета е на пациент без датум на раѓање: обрасците го земаат како роден на %1.</numerusform>
            <numerusform>%n посети се на пациенти без датум на раѓање: обрасците ги земаат како родени на %1.</numerusform>
            <numerusform>%n посети се на пациенти без датум на раѓање: обрасците ги земаат како родени на %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits are of patients without a settlement code: they count only under &quot;Grad i Selo&quot;.</source>
        <translation>
            <numerusform>%n посета е на пациент без шифра на населено место: се брои само под „Град и Село“.</numerusform>
            <numerusform>%n посети се на пациенти без шифра на населено место: се бројат само под „Град и Село“.</numerusform>
            <numerusform>%n посети се на пациенти без шифра на населено место: се бројат само под „Град и Село“.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits are of patients without a settlement code: they count as urban.</source>
        <translation>
            <numerusform>%n посета е на пациент без шифра на населено место: се брои како градска.</numerusform>
            <numerusform>%n посети се на пациенти без шифра на населено место: се бројат како градски.</numerusform>
            <numerusform>%n посети се на пациенти без шифра на населено место: се бројат како градски.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits are of patients whose personal number is not valid (not 13 digits, a wrong check digit or no date in it).</source>
        <translation>
            <numerusform>%n посета е на пациент чиј матичен број не е исправен (нема 13 цифри, контролната цифра е погрешна или во него нема датум).</numerusform>
            <numerusform>%n посети се на пациенти чиј матичен број не е исправен (нема 13 цифри, контролната цифра е погрешна или во него нема датум).</numerusform>
            <numerusform>%n посети се на пациенти чиј матичен број не е исправен (нема 13 цифри, контролната цифра е погрешна или во него нема датум).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits are of patients whose personal number gives another birth date than the record.</source>
        <translation>
            <numerusform>%n посета е на пациент чиј матичен број дава друг датум на раѓање од запишаниот.</numerusform>
            <numerusform>%n посети се на пациенти чиј матичен број дава друг датум на раѓање од запишаниот.</numerusform>
            <numerusform>%n посети се на пациенти чиј матичен број дава друг датум на раѓање од запишаниот.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>under %n year(s)</source>
        <translation>
            <numerusform>под %n година</numerusform>
            <numerusform>под %n години</numerusform>
            <numerusform>под %n години</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>under %n month(s)</source>
        <translation>
            <numerusform>под %n месец</numerusform>
            <numerusform>под %n месеци</numerusform>
            <numerusform>под %n месеци</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n month(s) and over</source>
        <translation>
            <numerusform>%n месец и повеќе</numerusform>
            <numerusform>%n месеци и повеќе</numerusform>
            <numerusform>%n месеци и повеќе</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>over %n year(s)</source>
        <translation>
            <numerusform>над %n година</numerusform>
            <numerusform>над %n години</numerusform>
            <numerusform>над %n години</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n year(s) and over</source>
        <translation>
            <numerusform>%n година и повеќе</numerusform>
            <numerusform>%n години и повеќе</numerusform>
            <numerusform>%n години и повеќе</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” %2</source>
        <translation>„%1“ %2</translation>
    </message>
    <message>
        <source>The age columns count the age on the period&apos;s last day, not always as their headings read: %1.</source>
        <translation>Колоните по возраст ја бројат возраста на последниот ден од периодот, не секогаш како што гласат нивните наслови: %1.</translation>
    </message>
    <message>
        <source>The form counts patients aged %1 on the period&apos;s last day; patients %2 count nowhere on it.</source>
        <translation>Образецот ги брои пациентите на возраст %1 на последниот ден од периодот; пациентите %2 не се бројат никаде во него.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>%1 years up to the day of turning %2</source>
        <translation>од %1 години до денот кога ќе наполнат %2</translation>
    </message>
    <message>
        <source>%1 months up to the day of turning %2 months</source>
        <translation>од %1 месеци до денот кога ќе наполнат %2 месеци</translation>
    </message>
    <message numerus="yes">
        <source>%n year(s)</source>
        <translation>
            <numerusform>%n година</numerusform>
            <numerusform>%n години</numerusform>
            <numerusform>%n години</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n месец</numerusform>
            <numerusform>%n месеци</numerusform>
            <numerusform>%n месеци</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 to %n year(s)</source>
        <translation>
            <numerusform>од %1 до %n година</numerusform>
            <numerusform>од %1 до %n години</numerusform>
            <numerusform>од %1 до %n години</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 to %n month(s)</source>
        <translation>
            <numerusform>од %1 до %n месец</numerusform>
            <numerusform>од %1 до %n месеци</numerusform>
            <numerusform>од %1 до %n месеци</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 to %3 months)</source>
        <translation>%1 (од %2 до %3 месеци)</translation>
    </message>
    <message>
        <source>“%1” counts patients aged %2 on the period&apos;s last day.</source>
        <translation>„%1“ ги брои пациентите на возраст %2 на последниот ден од периодот.</translation>
    </message>
    <message>
        <source>Only first visits (kind of service 1 or 2) count in it.</source>
        <translation>Во неа се бројат само првите посети (вид на услуга 1 или 2).</translation>
    </message>
    <message numerus="yes">
        <source>%n visits of kind of service 1 or 2 (the only kinds the morbidity forms count) were read for the period, the doctor and the settlement; %1 of them added to the form.</source>
        <translation>
            <numerusform>Прочитана е %n посета од вид на услуга 1 или 2 (единствените видови што ги бројат обрасците за заболувања) за периодот, лекарот и населбата; %1 од нив се вбројани во образецот.</numerusform>
            <numerusform>Прочитани се %n посети од вид на услуга 1 или 2 (единствените видови што ги бројат обрасците за заболувања) за периодот, лекарот и населбата; %1 од нив се вбројани во образецот.</numerusform>
            <numerusform>Прочитани се %n посети од вид на услуга 1 или 2 (единствените видови што ги бројат обрасците за заболувања) за периодот, лекарот и населбата; %1 од нив се вбројани во образецот.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visits of every kind of service were read for the period; %1 of them added to the form.</source>
        <translation>
            <numerusform>Прочитана е %n посета од секој вид на услуга за периодот; %1 од нив се вбројани во образецот.</numerusform>
            <numerusform>Прочитани се %n посети од секој вид на услуга за периодот; %1 од нив се вбројани во образецот.</numerusform>
            <numerusform>Прочитани се %n посети од секој вид на услуга за периодот; %1 од нив се вбројани во образецот.</numerusform>
        </translation>
    </message>
    <message>
        <source>Columns 10, 12, 13 and 14 do not add up to column 5: column 14 “%1” is column 5 less column 11 (the holders of the insurance) and column 13 (farmers), so the family members insured on basis 1 count both in column 10 and in column 14.</source>
        <translation>Колоните 10, 12, 13 и 14 не се собираат во колоната 5: колоната 14 „%1“ е колоната 5 без колоната 11 (носителите на правото на здравствена заштита) и колоната 13 (земјоделците), па членовите на семејството осигурени по основ 1 се бројат и во колоната 10 и во колоната 14.</translation>
    </message>
    <message numerus="yes">
        <source>%n examinations of kind of service 1 or 2 in the period, of any doctor and settlement, have a personal number that belongs to no insured person: no form counts them. The data check lists them.</source>
        <translation>
            <numerusform>%n преглед од вид на услуга 1 или 2 во периодот, кај кој било лекар и од која било населба, има матичен број што не припаѓа на ниеден осигуреник: ниеден образец не го брои. Проверката на податоците го наведува.</numerusform>
            <numerusform>%n прегледи од вид на услуга 1 или 2 во периодот, кај кој било лекар и од која било населба, имаат матичен број што не припаѓа на ниеден осигуреник: ниеден образец не ги брои. Проверката на податоците ги наведува.</numerusform>
            <numerusform>%n прегледи од вид на услуга 1 или 2 во периодот, кај кој било лекар и од која било населба, имаат матичен број што не припаѓа на ниеден осигуреник: ниеден образец не ги брои. Проверката на податоците ги наведува.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n examinations in the period, of any doctor and settlement, have a personal number that belongs to no insured person: no form counts them. The data check lists them.</source>
        <translation>
            <numerusform>%n преглед во периодот, кај кој било лекар и од која било населба, има матичен број што не припаѓа на ниеден осигуреник: ниеден образец не го брои. Проверката на податоците го наведува.</numerusform>
            <numerusform>%n прегледи во периодот, кај кој било лекар и од која било населба, имаат матичен број што не припаѓа на ниеден осигуреник: ниеден образец не ги брои. Проверката на податоците ги наведува.</numerusform>
            <numerusform>%n прегледи во периодот, кај кој било лекар и од која било населба, имаат матичен број што не припаѓа на ниеден осигуреник: ниеден образец не ги брои. Проверката на податоците ги наведува.</numerusform>
        </translation>
    </message>
    <message>
        <source>examination of a personal number that belongs to no insured person: no form counts it</source>
        <translation>преглед со матичен број што не припаѓа на ниеден осигуреник: ниеден образец не го брои</translation>
    </message>
    <message>
        <source>“%1” %2, and those born after the period&apos;s last day</source>
        <translation>„%1“ %2, како и родените по последниот ден од периодот</translation>
    </message>
    <message>
        <source>The form counts patients aged %1 on the period&apos;s last day, and those born after it; patients %2 count nowhere on it.</source>
        <translation>Образецот ги брои пациентите на возраст %1 на последниот ден од периодот, како и родените по него; пациентите %2 не се бројат никаде во него.</translation>
    </message>
    <message>
        <source>“%1” counts patients aged %2 on the period&apos;s last day, and those born after it.</source>
        <translation>„%1“ ги брои пациентите на возраст %2 на последниот ден од периодот, како и родените по него.</translation>
    </message>
</context>
<context>
    <name>app::audit::CellAddress</name>
    <message>
        <source>row %1 %2</source>
        <translation>ред %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 (rows %3 to %4)</source>
        <translation>%1 %2 (редови %3 до %4)</translation>
    </message>
    <message>
        <source>grand total</source>
        <translation>вкупен збир</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>female</source>
        <translation>женски</translation>
    </message>
    <message>
        <source>male</source>
        <translation>машки</translation>
    </message>
</context>
<context>
    <name>app::audit::VisitLists</name>
    <message>
        <source>Visit date</source>
        <translation>Датум на посетата</translation>
    </message>
    <message>
        <source>Personal number</source>
        <translation>Матичен број</translation>
    </message>
    <message>
        <source>Patient</source>
        <translation>Пациент</translation>
    </message>
    <message>
        <source>Registered doctor</source>
        <translation>Избран лекар</translation>
    </message>
    <message>
        <source>Settlement</source>
        <translation>Населено место</translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation>Датум на раѓање</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>Дијагноза</translation>
    </message>
    <message>
        <source>Subdivision</source>
        <translation>Поддел</translation>
    </message>
    <message>
        <source>Kind of service</source>
        <translation>Вид на услуга</translation>
    </message>
    <message>
        <source>Row of the form</source>
        <translation>Ред од образецот</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Проблем</translation>
    </message>
    <message>
        <source>First visit</source>
        <translation>Прва посета</translation>
    </message>
    <message>
        <source>Visits</source>
        <translation>Посети</translation>
    </message>
    <message>
        <source>Data check</source>
        <translation>Проверка на податоците</translation>
    </message>
    <message>
        <source>Kind of service 1 or 2: a first visit. The morbidity forms count only these; the visits forms count them as first visits.</source>
        <translation>Вид на услуга 1 или 2: прва посета. Образците за заболувања ги бројат само овие; образците за посети ги бројат како први посети.</translation>
    </message>
    <message>
        <source>Doctor</source>
        <translation>Лекар</translation>
    </message>
    <message>
        <source>Any other kind: not a first visit. Only the visits forms count it, among all visits.</source>
        <translation>Секој друг вид: не е прва посета. Само образците за посети ја бројат, меѓу сите посети.</translation>
    </message>
</context>
<context>
    <name>app::cli::CommandLine</name>
    <message>
        <source>The standard output cannot be written.</source>
        <translation>Не може да се запишува на стандардниот излез.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a count cell of “%2” (the names are those of --cells).</source>
        <translation>„%1“ не е ќелија со број во „%2“ (имињата се како во --cells).</translation>
    </message>
    <message>
        <source>lists the records of the period that would stop a form or that the account warns about; exit status 1 when a form would stop</source>
        <translation>ги наведува записите од периодот што би запреле образец или за кои пресметката предупредува; излезен статус 1 кога образец би запрел</translation>
    </message>
    <message>
        <source>lists the visits behind one count cell of a form, one line per addition</source>
        <translation>ги наведува посетите зад една ќелија со број од образецот, по еден ред за секое додавање</translation>
    </message>
    <message>
        <source>izvestai: warning: %1</source>
        <translation>izvestai: предупредување: %1</translation>
    </message>
    <message>
        <source>write the account of the run as JSON: the visits read, counted and left out, and why</source>
        <translation>ја запишува пресметката на извршувањето како JSON: прочитаните, вбројаните и изоставените посети и зошто</translation>
    </message>
    <message>
        <source>write the account of each form&apos;s run as JSON</source>
        <translation>ја запишува пресметката на секој образец како JSON</translation>
    </message>
    <message>
        <source>FORM is one of
  morbidity-general    diseases and conditions by age and sex, general medicine
  morbidity-school     the same, school children and youth
  morbidity-children   the same, children
  visits-general       visits to the surgery, general medicine
  visits-school        the same, school children and youth
  visits-children      the same, children

The period runs from --from to --to, both days included; ages are taken at the --to day.
Morbidity forms need --doctor CODE (the code of an active doctor, see &apos;izvestai doctors&apos;) or
--all-doctors; --settlement chooses urban (grad), rural (selo) or both (gradselo, the default).
Visits forms take no doctor or settlement: they always show urban and rural side by side.
&apos;report all&apos; fills the six forms from one read of the period&apos;s visits; the doctor and
settlement apply to the morbidity forms.
The files of a command are written all together or not at all: when anything fails, files
that were there before stay as they were.

The database host is read from the configuration file (default %1, section [server],
key IP; another file with --config).
Exit status: 0 done, 1 failed (database, data, files), 2 usage error.</source>
        <translation>FORM е еден од
  morbidity-general    заболувања и состојби според возраста и полот, општа медицина
  morbidity-school     истото, училишни деца и младина
  morbidity-children   истото, деца
  visits-general       посети на ординацијата, општа медицина
  visits-school        истото, училишни деца и младина
  visits-children      истото, деца

Периодот трае од --from до --to, двата дена вклучени; годините се сметаат на денот --to.
Обрасците за заболувања бараат --doctor CODE (шифрата на активен лекар, видете „izvestai doctors“)
или --all-doctors; --settlement избира град (grad), село (selo) или двете (gradselo, стандардно).
Обрасците за посети не примаат лекар ни населено место: секогаш ги прикажуваат градот и селото
едно до друго. „report all“ ги пополнува шесте обрасци од едно читање на посетите на периодот;
лекарот и населеното место важат за обрасците за заболувања.
Датотеките на една команда се запишуваат сите заедно или ниедна: кога нешто не успева,
датотеките што постоеја претходно остануваат какви што беа.

Адресата на серверот на базата се чита од конфигурациската датотека (стандардно %1, оддел
[server], клуч IP; друга датотека со --config).
Излезен статус: 0 готово, 1 неуспех (база, податоци, датотеки), 2 погрешна употреба.</translation>
    </message>
    <message>
        <source>the desktop program</source>
        <translation>програмата со прозорци</translation>
    </message>
    <message>
        <source>(izvestai --help describes the command line)</source>
        <translation>(izvestai --help ја опишува командната линија)</translation>
    </message>
    <message>
        <source>izvestai: the command failed for an unknown reason</source>
        <translation>izvestai: командата не успеа од непозната причина</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>го прикажува овој текст</translation>
    </message>
    <message>
        <source>read the database host from FILE</source>
        <translation>адресата на серверот на базата ја чита од FILE</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;. The commands are: %2.</source>
        <translation>Непозната команда „%1“. Командите се: %2.</translation>
    </message>
    <message>
        <source>The commands are: %1.</source>
        <translation>Командите се: %1.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;. The commands are: %2.</source>
        <translation>Неочекуван аргумент „%1“. Командите се: %2.</translation>
    </message>
    <message>
        <source>%1: which %2?</source>
        <translation>%1: кој %2?</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>употреба:</translation>
    </message>
    <message>
        <source>Every command takes:</source>
        <translation>Секоја команда прима:</translation>
    </message>
    <message>
        <source>izvestai: the window cannot be opened: the display does not answer. The batch commands run without one (izvestai --help).</source>
        <translation>izvestai: прозорецот не може да се отвори: екранот не одговара. Командите без прозорец работат и без него (izvestai --help).</translation>
    </message>
    <message>
        <source>izvestai: there is no display to open the window on (DISPLAY is not set). The batch commands run without one (izvestai --help).</source>
        <translation>izvestai: нема екран на кој би се отворил прозорецот (DISPLAY не е поставен). Командите без прозорец работат и без него (izvestai --help).</translation>
    </message>
    <message>
        <source>lists the active doctors: code and name</source>
        <translation>ги наведува активните лекари: шифра и име</translation>
    </message>
    <message>
        <source>%1 wants a date as YYYY-MM-DD, not &apos;%2&apos;</source>
        <translation>%1 бара датум во облик YYYY-MM-DD, а не „%2“</translation>
    </message>
    <message>
        <source>%1: the years begin with 0001, not &apos;%2&apos;</source>
        <translation>%1: годините почнуваат од 0001, а не „%2“</translation>
    </message>
    <message>
        <source>%1: no such day &apos;%2&apos;</source>
        <translation>%1: не постои ден „%2“</translation>
    </message>
    <message>
        <source>report: --from and --to are required</source>
        <translation>report: потребни се --from и --to</translation>
    </message>
    <message>
        <source>--settlement is grad, selo or gradselo, not &apos;%1&apos;</source>
        <translation>--settlement е grad, selo или gradselo, а не „%1“</translation>
    </message>
    <message>
        <source>--all-doctors and --doctor exclude each other</source>
        <translation>--all-doctors и --doctor се исклучуваат еден со друг</translation>
    </message>
    <message>
        <source>No active doctor has the code &apos;%1&apos; (see &apos;izvestai doctors&apos;).</source>
        <translation>Ниту еден активен лекар нема шифра „%1“ (видете „izvestai doctors“).</translation>
    </message>
    <message>
        <source>izvestai: counting the visits of %1 to %2 ...</source>
        <translation>izvestai: се бројат посетите од %1 до %2 ...</translation>
    </message>
    <message>
        <source>izvestai: done in %1 ms</source>
        <translation>izvestai: готово за %1 ms</translation>
    </message>
    <message>
        <source>Unknown form &apos;%1&apos;. The forms are: %2.</source>
        <translation>Непознат образец „%1“. Обрасците се: %2.</translation>
    </message>
    <message>
        <source>%1 takes no doctor or settlement: urban and rural stand side by side</source>
        <translation>%1 не прима лекар ни населено место: градот и селото стојат едно до друго</translation>
    </message>
    <message>
        <source>report all: --out DIR is required</source>
        <translation>report all: потребно е --out DIR</translation>
    </message>
    <message>
        <source>first day of the period</source>
        <translation>прв ден од периодот</translation>
    </message>
    <message>
        <source>last day of the period; ages are taken on it</source>
        <translation>последен ден од периодот; на него се сметаат годините</translation>
    </message>
    <message>
        <source>morbidity forms: every doctor&apos;s patients</source>
        <translation>обрасци за заболувања: пациентите на сите лекари</translation>
    </message>
    <message>
        <source>morbidity forms: one active doctor&apos;s patients</source>
        <translation>обрасци за заболувања: пациентите на еден активен лекар</translation>
    </message>
    <message>
        <source>morbidity forms: urban, rural or both (the default)</source>
        <translation>обрасци за заболувања: град, село или двете (стандардно)</translation>
    </message>
    <message>
        <source>counts one form of the period</source>
        <translation>брои еден образец за периодот</translation>
    </message>
    <message>
        <source>write every cell of the run and its text as JSON</source>
        <translation>ја запишува секоја ќелија од пресметката и нејзиниот текст како JSON</translation>
    </message>
    <message>
        <source>export the filled form as PDF</source>
        <translation>го извезува пополнетиот образец како PDF</translation>
    </message>
    <message>
        <source>export the filled form as RTF</source>
        <translation>го извезува пополнетиот образец како RTF</translation>
    </message>
    <message>
        <source>export the filled form as CSV (UTF-8 with a byte-order mark)</source>
        <translation>го извезува пополнетиот образец како CSV (UTF-8 со ознака за редослед на бајтите)</translation>
    </message>
    <message>
        <source>counts the six forms of the period into DIR, named by form and period</source>
        <translation>ги брои шесте обрасци за периодот во DIR, именувани по образец и период</translation>
    </message>
    <message>
        <source>the folder of the files</source>
        <translation>папката на датотеките</translation>
    </message>
    <message>
        <source>write the cells as JSON</source>
        <translation>ги запишува ќелиите како JSON</translation>
    </message>
    <message>
        <source>export the forms as PDF</source>
        <translation>ги извезува обрасците како PDF</translation>
    </message>
    <message>
        <source>export the forms as RTF</source>
        <translation>ги извезува обрасците како RTF</translation>
    </message>
    <message>
        <source>export the forms as CSV</source>
        <translation>ги извезува обрасците како CSV</translation>
    </message>
    <message>
        <source>longest time one database statement may run, in seconds (default 300; 0: no limit)</source>
        <translation>најдолго време што една наредба на базата смее да трае, во секунди (стандардно 300; 0: без ограничување)</translation>
    </message>
    <message>
        <source>--timeout takes a whole number of seconds from 0 to 86400, not &apos;%1&apos;.</source>
        <translation>--timeout прима цел број секунди од 0 до 86400, а не „%1“.</translation>
    </message>
    <message>
        <source>check takes no settlement: it checks every visit of the period</source>
        <translation>check не зема населено место: ги проверува сите посети од периодот</translation>
    </message>
    <message>
        <source>izvestai: the register %1 holds no forms</source>
        <translation>izvestai: регистарот %1 нема обрасци</translation>
    </message>
    <message numerus="yes">
        <source>(%n file(s))</source>
        <translation>
            <numerusform>(%n датотека)</numerusform>
            <numerusform>(%n датотеки)</numerusform>
            <numerusform>(%n датотеки)</numerusform>
        </translation>
    </message>
    <message>
        <source>compare: --with is previous or last-year, not &apos;%1&apos;</source>
        <translation>compare: --with е previous или last-year, не &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 – %2 against %3 – %4</source>
        <translation>%1 – %2 наспроти %3 – %4</translation>
    </message>
    <message>
        <source>(more than doubled or halved)</source>
        <translation>(повеќе од двојно зголемено или преполовено)</translation>
    </message>
    <message>
        <source>Every count of the form is the same in both periods.</source>
        <translation>Секој број на обрасците е ист во двата периода.</translation>
    </message>
    <message>
        <source>the register of forms made (default: the user&apos;s own)</source>
        <translation>регистарот на изготвени обрасци (стандардно: на корисникот)</translation>
    </message>
    <message>
        <source>lists the forms recorded as handed in, newest first</source>
        <translation>ги наведува обрасците евидентирани како предадени, најновите прво</translation>
    </message>
    <message>
        <source>write the list as JSON</source>
        <translation>запиши го списокот како JSON</translation>
    </message>
    <message>
        <source>counts a recorded form again on today&apos;s data: the cells and visits that changed</source>
        <translation>повторно го брои евидентираниот образец на денешните податоци: ќелиите и посетите што се промениле</translation>
    </message>
    <message>
        <source>write what changed as JSON</source>
        <translation>запиши што се променило како JSON</translation>
    </message>
    <message>
        <source>counts one form of the period and of an earlier one</source>
        <translation>брои еден образец за периодот и за претходен период</translation>
    </message>
    <message>
        <source>the period of the same shape right before, or the same days a year earlier</source>
        <translation>периодот од ист вид веднаш пред него, или истите денови една година порано</translation>
    </message>
    <message>
        <source>write every count cell of both periods as JSON</source>
        <translation>запиши ја секоја ќелија со број за двата периода како JSON</translation>
    </message>
    <message>
        <source>--register names the register that --record writes to: add --record</source>
        <translation>--register го именува регистарот во кој запишува --record: додадете --record</translation>
    </message>
    <message>
        <source>izvestai: recorded as %1 in %2</source>
        <translation>izvestai: евидентирано како %1 во %2</translation>
    </message>
    <message>
        <source>record the form as handed in, with the visits it read, in the register</source>
        <translation>евидентирај го образецот како предаден, со посетите што ги прочитал, во регистарот</translation>
    </message>
    <message>
        <source>write the lines as CSV into FILE (standard output without it or --xlsx)</source>
        <translation>ги запишува редовите како CSV во FILE (без него и без --xlsx, на стандардниот излез)</translation>
    </message>
    <message>
        <source>write the lines as a workbook (.xlsx) into FILE: personal numbers and codes as text, days as dates</source>
        <translation>ги запишува редовите како работна книга (.xlsx) во FILE: матичните броеви и шифрите како текст, деновите како датуми</translation>
    </message>
    <message>
        <source>izvestai: the standard output could not be written; what it holds is incomplete.</source>
        <translation>izvestai: стандардниот излез не можеше да се запише; она што го содржи е нецелосно.</translation>
    </message>
    <message>
        <source>write the forms as ADX for the institute</source>
        <translation>ги запишува обрасците како ADX за институтот</translation>
    </message>
    <message>
        <source>write the forms as DHIS2 data value sets (JSON)</source>
        <translation>ги запишува обрасците како DHIS2 збирови на податоци (JSON)</translation>
    </message>
    <message>
        <source>write the filled form as ADX for the institute</source>
        <translation>го запишува пополнетиот образец како ADX за институтот</translation>
    </message>
    <message>
        <source>the institute&apos;s identifiers of the cells for --adx and --dhis2 (see mapping-template)</source>
        <translation>ознаките на институтот за ќелиите за --adx и --dhis2 (види mapping-template)</translation>
    </message>
    <message>
        <source>write it to FILE, not to the output</source>
        <translation>ја запишува во FILE, не на излезот</translation>
    </message>
    <message>
        <source>register diff: the record is named by its number (see &apos;izvestai register list&apos;), not &apos;%1&apos;</source>
        <translation>register diff: записот се именува со неговиот број (види „izvestai register list“), а не „%1“</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>%1 and %2 name the same file %3; each output needs a file of its own.</source>
        <translation>%1 и %2 ја именуваат истата датотека %3; секој излез треба да има своја датотека.</translation>
    </message>
    <message>
        <source>the forms were not recorded and no file was written: %1</source>
        <translation>обрасците не се евидентирани и ниедна датотека не е запишана: %1</translation>
    </message>
    <message>
        <source>export the filled form as a workbook (.xlsx): its grid, the counts as numbers</source>
        <translation>го извезува пополнетиот образец како работна книга (.xlsx): неговата мрежа, со бројките како броеви</translation>
    </message>
    <message>
        <source>export the forms as workbooks (.xlsx)</source>
        <translation>ги извезува обрасците како работни книги (.xlsx)</translation>
    </message>
    <message>
        <source>No doctor of the practice, active or not, has the code &apos;%1&apos;.</source>
        <translation>Ниту еден лекар на ординацијата, активен или не, нема шифра „%1“.</translation>
    </message>
    <message>
        <source>one doctor&apos;s registered patients and examinations; a doctor who is no longer active too</source>
        <translation>пациентите што го избрале еден лекар и прегледите што тој ги направил; и лекар што повеќе не е активен</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) to correct</source>
        <translation>
            <numerusform>%n запис за поправка</numerusform>
            <numerusform>%n записи за поправка</numerusform>
            <numerusform>%n записи за поправка</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit(s) of the period</source>
        <translation>
            <numerusform>%n посета од периодот</numerusform>
            <numerusform>%n посети од периодот</numerusform>
            <numerusform>%n посети од периодот</numerusform>
        </translation>
    </message>
    <message>
        <source>izvestai: %1, with %2; the forms can be made.</source>
        <translation>izvestai: %1, со %2; обрасците можат да се направат.</translation>
    </message>
    <message>
        <source>izvestai: %1, with %2; a morbidity form would stop on a personal number whose sex digits cannot be read.</source>
        <translation>izvestai: %1, со %2; образец за заболувања би запрел на матичен број чии цифри за полот не можат да се прочитаат.</translation>
    </message>
    <message>
        <source>%1 names no form: a mapping for all the forms has a column &apos;form&apos; naming each line&apos;s form (izvestai mapping-template all writes one).</source>
        <translation>%1 не наведува образец: пресликувањето за сите обрасци има колона „form“ што го наведува образецот на секој ред (izvestai mapping-template all запишува такво).</translation>
    </message>
    <message>
        <source>the institute&apos;s identifiers of the six forms&apos; cells, a column &apos;form&apos; naming each line&apos;s form (see mapping-template all)</source>
        <translation>ознаките на институтот за ќелиите на шесте обрасци, со колона „form“ што го наведува образецот на секој ред (види mapping-template all)</translation>
    </message>
    <message>
        <source>write the filled form as a DHIS2 data value set (JSON)</source>
        <translation>го запишува пополнетиот образец како DHIS2 збир на податоци (JSON)</translation>
    </message>
    <message>
        <source>writes a mapping file of the form&apos;s cells (or of all six forms) for the institute to fill in</source>
        <translation>запишува датотека за пресликување со ќелиите на образецот (или на сите шест обрасци) за институтот да ја пополни</translation>
    </message>
    <message>
        <source>--register names the register that --record reads: add --record ID</source>
        <translation>--register го именува регистарот од кој чита --record: додајте --record БРОЈ</translation>
    </message>
    <message>
        <source>--%1: a recorded form is compared with its own period and choices</source>
        <translation>--%1: евидентиран образец се споредува со својот период и со своите избори</translation>
    </message>
    <message>
        <source>record %1 is a form %2, not %3</source>
        <translation>записот %1 е образец %2, а не %3</translation>
    </message>
    <message>
        <source>compare the form recorded as ID, as it was handed in (its own period and choices)</source>
        <translation>го споредува образецот евидентиран под БРОЈ, таков каков што е предаден (со својот период и избори)</translation>
    </message>
    <message numerus="yes">
        <source>%1
izvestai: the form(s) are recorded as %2 in %3, but without these files: make them again with &apos;izvestai report&apos; without --record.</source>
        <translation>
            <numerusform>%1
izvestai: образецот е евидентиран како %2 во %3, но без овие датотеки: изгответе ги повторно со „izvestai report“ без --record.</numerusform>
            <numerusform>%1
izvestai: обрасците се евидентирани како %2 во %3, но без овие датотеки: изгответе ги повторно со „izvestai report“ без --record.</numerusform>
            <numerusform>%1
izvestai: обрасците се евидентирани како %2 во %3, но без овие датотеки: изгответе ги повторно со „izvestai report“ без --record.</numerusform>
        </translation>
    </message>
    <message>
        <source>the register %1 holds no record %2 (see &apos;izvestai register list&apos;)</source>
        <translation>регистарот %1 нема запис %2 (видете &apos;izvestai register list&apos;)</translation>
    </message>
    <message>
        <source>the forms are recorded, but the register cannot list their files, and no file was written: %1</source>
        <translation>обрасците се евидентирани, но регистарот не може да ги наведе нивните датотеки, и ниедна датотека не е запишана: %1</translation>
    </message>
    <message numerus="yes">
        <source>(%n file(s), missing from the disk: %1)</source>
        <translation>
            <numerusform>(%n датотека, недостасува на дискот: %1)</numerusform>
            <numerusform>(%n датотеки, недостасуваат на дискот: %1)</numerusform>
            <numerusform>(%n датотеки, недостасуваат на дискот: %1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>app::explain::ExplainedTables</name>
    <message>
        <source>What became of the visits read</source>
        <translation>Што стана со прочитаните посети</translation>
    </message>
    <message>
        <source>Visits read</source>
        <translation>Прочитани посети</translation>
    </message>
    <message>
        <source>Visits counted</source>
        <translation>Избројани посети</translation>
    </message>
    <message>
        <source>Not counted: diagnosis in no row</source>
        <translation>Неизбројани: дијагнозата не е во ниеден ред</translation>
    </message>
    <message>
        <source>Not counted: in no age band</source>
        <translation>Неизбројани: во ниедна возрасна група</translation>
    </message>
    <message>
        <source>Grand total (males and females)</source>
        <translation>Вкупен збир (машки и женски)</translation>
    </message>
    <message>
        <source>Without a birth date</source>
        <translation>Без датум на раѓање</translation>
    </message>
    <message>
        <source>Without a settlement code</source>
        <translation>Без шифра на населено место</translation>
    </message>
    <message>
        <source>Personal number not valid</source>
        <translation>Неважечки матичен број</translation>
    </message>
    <message>
        <source>Birth date differs from the personal number</source>
        <translation>Датумот на раѓање не се совпаѓа со матичниот број</translation>
    </message>
    <message>
        <source>Visits of kind of service 1 or 2 read</source>
        <translation>Прочитани посети од вид на услуга 1 или 2</translation>
    </message>
    <message>
        <source>Examinations of kind 1 or 2 of no insured person (every doctor and settlement)</source>
        <translation>Прегледи од вид 1 или 2 без осигуреник (сите лекари и населби)</translation>
    </message>
    <message>
        <source>Examinations of no insured person (every doctor and settlement)</source>
        <translation>Прегледи без осигуреник (сите лекари и населби)</translation>
    </message>
    <message numerus="yes">
        <source>Counted in %n row(s)</source>
        <translation>
            <numerusform>Вбројани во %n ред</numerusform>
            <numerusform>Вбројани во %n реда</numerusform>
            <numerusform>Вбројани во %n реда</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>app::explain::ListPrint</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 од %2</translation>
    </message>
</context>
<context>
    <name>app::explain::VisitListWindow</name>
    <message>
        <source>Save as CSV...</source>
        <translation>Зачувај како CSV...</translation>
    </message>
    <message>
        <source>Search in every column</source>
        <translation>Барај во сите колони</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Барај:</translation>
    </message>
    <message>
        <source>Save the list as CSV</source>
        <translation>Зачувување на списокот како CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV датотеки (*.csv)</translation>
    </message>
    <message>
        <source>The list was not saved.</source>
        <translation>Списокот не е зачуван.</translation>
    </message>
    <message>
        <source>Visits: %1</source>
        <translation>Посети: %1</translation>
    </message>
    <message>
        <source>Shown %1 of %2 visits</source>
        <translation>Прикажани %1 од %2 посети</translation>
    </message>
    <message>
        <source>Save as Excel...</source>
        <translation>Зачувај како Excel...</translation>
    </message>
    <message>
        <source>Save the list as an Excel workbook</source>
        <translation>Зачувување на списокот како Excel-работна книга</translation>
    </message>
    <message>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-работни книги (*.xlsx)</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печати…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Зачувано во %1</translation>
    </message>
    <message>
        <source>Printing failed.</source>
        <translation>Печатењето не успеа.</translation>
    </message>
    <message numerus="yes">
        <source>%n patient(s)</source>
        <translation>
            <numerusform>%n пациент</numerusform>
            <numerusform>%n пациенти</numerusform>
            <numerusform>%n пациенти</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit(s)</source>
        <translation>
            <numerusform>%n посета</numerusform>
            <numerusform>%n посети</numerusform>
            <numerusform>%n посети</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 with %2 in the period</source>
        <translation>%1 со %2 во периодот</translation>
    </message>
    <message>
        <source>Shown: %1 with %2, of %3</source>
        <translation>Прикажани: %1 со %2, од вкупно %3</translation>
    </message>
</context>
<context>
    <name>app::records::RecordTexts</name>
    <message>
        <source>urban</source>
        <translation>град</translation>
    </message>
    <message>
        <source>rural</source>
        <translation>село</translation>
    </message>
    <message>
        <source>urban and rural</source>
        <translation>град и село</translation>
    </message>
    <message>
        <source>The file is not a register of forms made; it was left as it is. Name another file.</source>
        <translation>Датотеката не е регистар на изготвени обрасци; оставена е како што е. Наведете друга датотека.</translation>
    </message>
    <message>
        <source>The register of forms made is damaged; it was left as it is. Restore it from a backup copy or name another file.</source>
        <translation>Регистарот на изготвени обрасци е оштетен; оставен е како што е. Вратете го од резервна копија или наведете друга датотека.</translation>
    </message>
    <message>
        <source>The register of forms made was written by a newer version of the program; it was left as it is. Use that version.</source>
        <translation>Регистарот на изготвени обрасци е запишан од понова верзија на програмата; оставен е како што е. Користете ја таа верзија.</translation>
    </message>
    <message>
        <source>The register of forms made is held by another program. Try again when it has finished.</source>
        <translation>Регистарот на изготвени обрасци го држи друга програма. Обидете се повторно кога таа ќе заврши.</translation>
    </message>
    <message>
        <source>The register of forms made cannot be opened. Check that its folder exists and may be written.</source>
        <translation>Регистарот на изготвени обрасци не може да се отвори. Проверете дали неговата папка постои и дали во неа може да се запишува.</translation>
    </message>
    <message>
        <source>The folder of the register of forms made does not exist and cannot be made. Check the register&apos;s name, or make its folder.</source>
        <translation>Папката на регистарот на изготвени обрасци не постои и не може да се направи. Проверете го името на регистарот или направете ја неговата папка.</translation>
    </message>
    <message>
        <source>The register of forms made may only be read: its file or its folder is write-protected for this user. Ask for the right to write it, or name another file.</source>
        <translation>Регистарот на изготвени обрасци може само да се чита: неговата датотека или папка е заштитена од запишување за овој корисник. Побарајте право да запишувате во него или наведете друга датотека.</translation>
    </message>
    <message>
        <source>The disk of the register of forms made is full; nothing was written to the register. Make room on the disk and try again.</source>
        <translation>Дискот на регистарот на изготвени обрасци е полн; ништо не е запишано во регистарот. Ослободете простор на дискот и обидете се повторно.</translation>
    </message>
    <message>
        <source>A program was stopped while it wrote the register of forms made, and its unfinished write can be undone only by a user who may write the register&apos;s folder. Open the register once as such a user.</source>
        <translation>Една програма беше прекината додека запишуваше во регистарот на изготвени обрасци, а нејзиното недовршено запишување може да го поништи само корисник кој смее да запишува во папката на регистарот. Отворете го регистарот еднаш како таков корисник.</translation>
    </message>
    <message>
        <source>The register of forms made could not be read or written: the disk or the network drive failed. Try again; if it fails again, have the disk checked.</source>
        <translation>Регистарот на изготвени обрасци не можеше да се прочита или да се запише: дискот или мрежниот диск откажа. Обидете се повторно; ако пак не успее, дајте дискот да се провери.</translation>
    </message>
    <message>
        <source>all doctors</source>
        <translation>сите лекари</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message numerus="yes">
        <source>%n visit(s) new in the period</source>
        <translation>
            <numerusform>%n посета нова во периодот</numerusform>
            <numerusform>%n посети нови во периодот</numerusform>
            <numerusform>%n посети нови во периодот</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit(s) removed or changed since</source>
        <translation>
            <numerusform>%n посета избришана или изменета оттогаш</numerusform>
            <numerusform>%n посети избришани или изменети оттогаш</numerusform>
            <numerusform>%n посети избришани или изменети оттогаш</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n visit(s) changed</source>
        <translation>
            <numerusform>%n посета изменета</numerusform>
            <numerusform>%n посети изменети</numerusform>
            <numerusform>%n посети изменети</numerusform>
        </translation>
    </message>
    <message>
        <source>visits removed or changed since</source>
        <translation>посети избришани или изменети оттогаш</translation>
    </message>
    <message>
        <source>Nothing has changed since the form was recorded on %1.</source>
        <translation>Ништо не се променило откако образецот е евидентиран на %1.</translation>
    </message>
    <message>
        <source>No count of the form has changed.</source>
        <translation>Ниеден број на образецот не се променил.</translation>
    </message>
    <message>
        <source>The examinations&apos; running numbers are missing or repeated: visits were matched by their fields, so a changed visit counts as one removed and one added.</source>
        <translation>Редните броеви на прегледите недостасуваат или се повторуваат: посетите се споредени по нивните полиња, па изменета посета се брои како една избришана и една додадена.</translation>
    </message>
    <message>
        <source>Visits the form reads: %1, %2, %3 since the record.</source>
        <translation>Посети што образецот ги чита: %1, %2, %3 од евидентирањето.</translation>
    </message>
    <message numerus="yes">
        <source>%n added</source>
        <translation>
            <numerusform>%n додадена</numerusform>
            <numerusform>%n додадени</numerusform>
            <numerusform>%n додадени</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n removed</source>
        <translation>
            <numerusform>%n избришана</numerusform>
            <numerusform>%n избришани</numerusform>
            <numerusform>%n избришани</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changed</source>
        <translation>
            <numerusform>%n изменета</numerusform>
            <numerusform>%n изменети</numerusform>
            <numerusform>%n изменети</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>app::registerui::BackgroundRead</name>
    <message>
        <source>Register of forms</source>
        <translation>Регистар на обрасци</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>%1
%2 visits read</source>
        <translation>%1
Прочитани посети: %2</translation>
    </message>
    <message>
        <source>The database could not be read.</source>
        <translation>Базата не можеше да се прочита.</translation>
    </message>
</context>
<context>
    <name>app::registerui::ComparisonWindow</name>
    <message>
        <source>%1: %2 beside %3</source>
        <translation>%1: %2 покрај %3</translation>
    </message>
    <message>
        <source>Only the marked cells</source>
        <translation>Само означените ќелии</translation>
    </message>
    <message>
        <source>Mark a cell that grew or shrank more than</source>
        <translation>Означи ги ќелиите што пораснале или се намалиле повеќе од</translation>
    </message>
    <message>
        <source>and by at least</source>
        <translation>и за најмалку</translation>
    </message>
    <message>
        <source>visits</source>
        <translation>посети</translation>
    </message>
    <message>
        <source>Place on the form</source>
        <translation>Место на образецот</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Промена</translation>
    </message>
    <message numerus="yes">
        <source>%n cell(s) marked.</source>
        <translation>
            <numerusform>Означена е %n ќелија.</numerusform>
            <numerusform>Означени се %n ќелии.</numerusform>
            <numerusform>Означени се %n ќелии.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading the form for %1 ...</source>
        <translation>Се чита образецот за %1 ...</translation>
    </message>
    <message>
        <source>The previous period</source>
        <translation>Претходниот период</translation>
    </message>
    <message>
        <source>The same period a year earlier</source>
        <translation>Истиот период една година порано</translation>
    </message>
    <message>
        <source>Compare with...</source>
        <translation>Спореди со...</translation>
    </message>
    <message>
        <source>The form&apos;s counts beside an earlier period&apos;s</source>
        <translation>Броевите на образецот покрај оние од претходен период</translation>
    </message>
</context>
<context>
    <name>app::registerui::PreviewRecording</name>
    <message>
        <source>Record as handed in</source>
        <translation>Евидентирај како предадено</translation>
    </message>
    <message>
        <source>Keep the forms shown, with the visits they read, in the register of forms handed in</source>
        <translation>Зачувај ги прикажаните обрасци, со посетите што ги прочитале, во регистарот на предадени обрасци</translation>
    </message>
    <message>
        <source>Making the forms again with the visits they read...</source>
        <translation>Обрасците се изготвуваат повторно со посетите што ги читаат...</translation>
    </message>
    <message>
        <source>The data changed since this form was made: the database now gives other numbers, and only a form as it was shown can be recorded. Show the form as it is now?</source>
        <translation>Податоците се променија откако е изготвен овој образец: базата сега дава други броеви, а може да се евидентира само образецот каков што е прикажан. Да се прикаже образецот каков што е сега?</translation>
    </message>
    <message numerus="yes">
        <source>Recorded as handed in (register record(s) %1).</source>
        <translation>
            <numerusform>Евидентирано како предадено (запис %1 во регистарот).</numerusform>
            <numerusform>Евидентирано како предадено (записи %1 во регистарот).</numerusform>
            <numerusform>Евидентирано како предадено (записи %1 во регистарот).</numerusform>
        </translation>
    </message>
    <message>
        <source>Register of forms</source>
        <translation>Регистар на обрасци</translation>
    </message>
</context>
<context>
    <name>app::registerui::RecordChangesPanel</name>
    <message>
        <source>What changed since</source>
        <translation>Што се променило оттогаш</translation>
    </message>
    <message>
        <source>Make the form again on today&apos;s data and mark the cells that differ</source>
        <translation>Изготви го образецот повторно на денешните податоци и означи ги ќелиите што се разликуваат</translation>
    </message>
    <message>
        <source>Visits behind it now</source>
        <translation>Посетите зад неа сега</translation>
    </message>
    <message>
        <source>Making the form again on today&apos;s data...</source>
        <translation>Образецот се изготвува повторно на денешните податоци...</translation>
    </message>
</context>
<context>
    <name>app::registerui::RegisterWindow</name>
    <message>
        <source>Forms made</source>
        <translation>Изготвени обрасци</translation>
    </message>
    <message>
        <source>Every form</source>
        <translation>Секој образец</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Образец</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Doctor</source>
        <translation>Лекар</translation>
    </message>
    <message>
        <source>Settlement</source>
        <translation>Населба</translation>
    </message>
    <message>
        <source>Made at</source>
        <translation>Изготвен</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Датотеки</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>Show the form as it was recorded; the database is not needed</source>
        <translation>Прикажи го образецот каков што е евидентиран; базата не е потребна</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Образец:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Период:</translation>
    </message>
    <message>
        <source>No form has been recorded yet. Record a form from its preview (&quot;Record as handed in&quot;).</source>
        <translation>Сè уште нема евидентиран образец. Евидентирајте образец од неговиот преглед („Евидентирај како предадено“).</translation>
    </message>
    <message>
        <source>Register: %1</source>
        <translation>Регистар: %1</translation>
    </message>
    <message>
        <source>Every period</source>
        <translation>Секој период</translation>
    </message>
    <message>
        <source>all doctors</source>
        <translation>сите лекари</translation>
    </message>
    <message>
        <source>The register no longer holds record %1.</source>
        <translation>Регистарот повеќе го нема записот %1.</translation>
    </message>
    <message>
        <source>%1 (recorded %2)</source>
        <translation>%1 (евидентиран %2)</translation>
    </message>
    <message>
        <source>Record %1 cannot be shown on the form.</source>
        <translation>Записот %1 не може да се прикаже на образецот.</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n not on the disk)</source>
        <translation>
            <numerusform>%1 (%n ја нема на дискот)</numerusform>
            <numerusform>%1 (%n ги нема на дискот)</numerusform>
            <numerusform>%1 (%n ги нема на дискот)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>exchange::Adx</name>
    <message>
        <source>The ADX document could not be written: %1</source>
        <translation>ADX документот не можеше да се запише: %1</translation>
    </message>
</context>
<context>
    <name>exchange::Dhis2</name>
    <message>
        <source>The DHIS2 file could not be written: %1</source>
        <translation>DHIS2 датотеката не можеше да се запише: %1</translation>
    </message>
</context>
<context>
    <name>exchange::ExchangeForm</name>
    <message>
        <source>The institution has no statistics number (MB_STATISTIKA of the table PZO) and no mapping gives an orgUnit. Enter the number in the practice&apos;s program, or give the institute&apos;s orgUnit in the mapping file.</source>
        <translation>Установата нема матичен број за статистика (MB_STATISTIKA во табелата PZO) и ниту едно пресликување не дава orgUnit. Внесете го бројот во програмата на ординацијата или наведете го orgUnit на институтот во датотеката за пресликување.</translation>
    </message>
    <message>
        <source>The form&apos;s cell %1 holds no count: make the form again.</source>
        <translation>Ќелијата %1 на образецот нема број: направете го образецот повторно.</translation>
    </message>
    <message>
        <source>The form&apos;s cell %1 holds &apos;%2&apos;, not a count: make the form again.</source>
        <translation>Ќелијата %1 на образецот содржи „%2“, а не број: направете го образецот повторно.</translation>
    </message>
</context>
<context>
    <name>exchange::Mapping</name>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, ред %2: %3</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; differs from &apos;%3&apos; of line %4; a form has one.</source>
        <translation>%1 „%2“ се разликува од „%3“ во ред %4; образецот има само еден.</translation>
    </message>
    <message>
        <source>the cell %1 is mapped already on line %2.</source>
        <translation>ќелијата %1 е веќе пресликана во ред %2.</translation>
    </message>
    <message>
        <source>the cell %1 of line %2</source>
        <translation>ќелијата %1 од ред %2</translation>
    </message>
    <message>
        <source>the cell %1 by default</source>
        <translation>ќелијата %1 по основно</translation>
    </message>
    <message>
        <source>dataElement &apos;%1&apos; with categoryOptionCombo &apos;%2&apos; is given to %3 already.</source>
        <translation>dataElement „%1“ со categoryOptionCombo „%2“ веќе е дадено на %3.</translation>
    </message>
    <message>
        <source>Could not read the mapping file %1: %2</source>
        <translation>Датотеката за пресликување %1 не можеше да се прочита: %2</translation>
    </message>
    <message>
        <source>the file is not UTF-8 text. Save it from the spreadsheet as &quot;CSV UTF-8&quot;.</source>
        <translation>датотеката не е текст во UTF-8. Зачувајте ја од табеларната програма како „CSV UTF-8“.</translation>
    </message>
    <message>
        <source>the first line names the columns, separated by &apos;;&apos;: cell;dataElement;categoryOptionCombo (and optionally form, attributeOptionCombo, orgUnit and dataSet).</source>
        <translation>првиот ред ги именува колоните, одделени со „;“: cell;dataElement;categoryOptionCombo (и по избор form, attributeOptionCombo, orgUnit и dataSet).</translation>
    </message>
    <message>
        <source>the identifier &apos;%1&apos; holds a control character.</source>
        <translation>ознаката „%1“ содржи контролен знак.</translation>
    </message>
    <message>
        <source>the identifier &apos;%1&apos; is longer than the 50 characters DHIS2 keeps.</source>
        <translation>ознаката „%1“ е подолга од 50-те знаци што ги чува DHIS2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a form; the form column names one of morbidity-general, morbidity-school, morbidity-children, visits-general, visits-school, visits-children.</source>
        <translation>„%1“ не е образец; колоната form наведува еден од morbidity-general, morbidity-school, morbidity-children, visits-general, visits-school, visits-children.</translation>
    </message>
    <message>
        <source>the form %1 has no count cell &apos;%2&apos; (izvestai mapping-template lists its cells).</source>
        <translation>образецот %1 нема ќелија за број „%2“ (izvestai mapping-template ги наведува неговите ќелии).</translation>
    </message>
    <message>
        <source>a settlement&apos;s line gives only its attributeOptionCombo.</source>
        <translation>редот на населбата дава само attributeOptionCombo.</translation>
    </message>
    <message>
        <source>the attributeOptionCombo belongs on the lines of the settlements (settlement:grad, settlement:selo, settlement:gradselo), not on a cell&apos;s.</source>
        <translation>attributeOptionCombo се пишува во редовите на населбите (settlement:grad, settlement:selo, settlement:gradselo), а не во редот на ќелија.</translation>
    </message>
    <message>
        <source>the attributeOptionCombo &apos;%1&apos; is given to %2 and to %3; each settlement needs one of its own.</source>
        <translation>attributeOptionCombo „%1“ е дадено и на %2 и на %3; секоја населба треба да има свое.</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; (%3) is a DHIS2 UID and &apos;%4&apos; (%5) is a code; DHIS2 reads all the %6 of a file one way, so give UIDs to all of them or codes to all of them.</source>
        <translation>%1 „%2“ (%3) е DHIS2 UID, а „%4“ (%5) е код; DHIS2 ги чита сите %6 од една датотека на ист начин, затоа дајте им на сите UID или на сите код.</translation>
    </message>
    <message>
        <source>%1 %2 (%3, line %4)</source>
        <translation>%1 %2 (%3, ред %4)</translation>
    </message>
    <message>
        <source>%1 %2 (by default)</source>
        <translation>%1 %2 (стандардно)</translation>
    </message>
    <message>
        <source>DHIS2 would store %1 and %2 as one number: both are dataElement &apos;%3&apos; with categoryOptionCombo &apos;%4&apos;%5. Give one of them identifiers of its own in the mapping.</source>
        <translation>DHIS2 би ги зачувал %1 и %2 како еден број: двете се dataElement „%3“ со categoryOptionCombo „%4“%5. Во пресликувањето дајте му на едното свои ознаки.</translation>
    </message>
    <message>
        <source> and attributeOptionCombo &apos;%1&apos;</source>
        <translation> и attributeOptionCombo „%1“</translation>
    </message>
</context>
<context>
    <name>exchange::Period</name>
    <message>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (од %2 до %3)</translation>
    </message>
    <message>
        <source>DHIS2 stores a form only for one day, a week from Monday, a month, a quarter, a half-year or a year, and %1 to %2 is none of them: make the form for the nearest, %3.</source>
        <translation>DHIS2 зачувува образец само за еден ден, седмица од понеделник, месец, тромесечје, полугодие или година, а периодот од %1 до %2 не е ниту едно од нив: изгответе го образецот за најблискиот, %3.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
</context>
<context>
    <name>reportdoc</name>
    <message>
        <source>the device accepted only part of the data</source>
        <translation>уредот прими само дел од податоците</translation>
    </message>
    <message>
        <source>Could not write the file: %1</source>
        <translation>Датотеката не може да се запише: %1</translation>
    </message>
    <message>
        <source>The file is not open for writing.</source>
        <translation>Датотеката не е отворена за запишување.</translation>
    </message>
    <message>
        <source>The chosen page range holds no page of this report.</source>
        <translation>Избраниот опсег не содржи ниту една страница од овој извештај.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Печатењето не може да започне.</translation>
    </message>
    <message>
        <source>The printer did not take the next page.</source>
        <translation>Печатачот не ја прими следната страница.</translation>
    </message>
    <message>
        <source>Printing failed.</source>
        <translation>Печатењето не успеа.</translation>
    </message>
    <message>
        <source>Printing was cancelled.</source>
        <translation>Печатењето е откажано.</translation>
    </message>
    <message>
        <source>Could not start the PDF file.</source>
        <translation>PDF-датотеката не може да се започне.</translation>
    </message>
    <message>
        <source>Could not start a new PDF page.</source>
        <translation>Не може да се започне нова страница во PDF-датотеката.</translation>
    </message>
    <message>
        <source>The field &quot;%1&quot; is missing or wrong.</source>
        <translation>Полето „%1“ недостасува или е погрешно.</translation>
    </message>
    <message>
        <source>The file is not open for reading.</source>
        <translation>Датотеката не е отворена за читање.</translation>
    </message>
    <message>
        <source>The file is not a saved report.</source>
        <translation>Датотеката не е зачуван извештај.</translation>
    </message>
    <message>
        <source>The report was saved in format version %1; this program reads version %2.</source>
        <translation>Извештајот е зачуван во формат со верзија %1; оваа програма чита верзија %2.</translation>
    </message>
    <message>
        <source>The saved report is damaged: a page is not an object.</source>
        <translation>Зачуваниот извештај е оштетен: една страница не е објект.</translation>
    </message>
    <message>
        <source>The saved report is damaged. %1</source>
        <translation>Зачуваниот извештај е оштетен. %1</translation>
    </message>
    <message>
        <source>Two cells are named &quot;%1&quot;.</source>
        <translation>Две ќелии се именувани „%1“.</translation>
    </message>
    <message>
        <source>The file is too large to be a saved report.</source>
        <translation>Датотеката е преголема за да биде зачуван извештај.</translation>
    </message>
    <message>
        <source>The saved report is damaged: it has too many pages.</source>
        <translation>Зачуваниот извештај е оштетен: има премногу страници.</translation>
    </message>
    <message>
        <source>Page %1 has too many separate cell edges to be written as an RTF table.</source>
        <translation>Страницата %1 има премногу одделни рабови на ќелии за да се запише како RTF-табела.</translation>
    </message>
    <message>
        <source>Could not make the workbook: no temporary folder to make it in.</source>
        <translation>Работната книга не може да се направи: нема привремена папка во која би се правела.</translation>
    </message>
    <message>
        <source>Could not make the workbook: %1</source>
        <translation>Работната книга не може да се направи: %1</translation>
    </message>
    <message>
        <source>The file is not a report as this program saves them: page %1 has more cells than any form.</source>
        <translation>Датотеката не е извештај каков што зачувува оваа програма: страницата %1 има повеќе ќелии од кој било образец.</translation>
    </message>
    <message>
        <source>The file is not a report as this program saves them: page %1 carries more text than any form.</source>
        <translation>Датотеката не е извештај каков што зачувува оваа програма: страницата %1 содржи повеќе текст од кој било образец.</translation>
    </message>
    <message>
        <source>The file is not a report as this program saves them: page %1 draws more lines than any form.</source>
        <translation>Датотеката не е извештај каков што зачувува оваа програма: страницата %1 исцртува повеќе линии од кој било образец.</translation>
    </message>
</context>
<context>
    <name>reportdoc::OutputSet</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 е папка.</translation>
    </message>
    <message>
        <source>%1 and %2 are the same file.</source>
        <translation>%1 и %2 се истата датотека.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: the folder does not exist.</source>
        <translation>%1: папката не постои.</translation>
    </message>
    <message>
        <source>%1: the folder cannot be created.</source>
        <translation>%1: папката не може да се создаде.</translation>
    </message>
    <message>
        <source>%1: the file cannot be replaced.</source>
        <translation>%1: датотеката не може да се замени.</translation>
    </message>
    <message>
        <source>%1: the file cannot be written.</source>
        <translation>%1: датотеката не може да се запише.</translation>
    </message>
</context>
</TS>
