<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="mk_MK" sourcelanguage="en">
<context>
    <name>app::Desktop</name>
    <message>
        <source>Statistical reports</source>
        <translation>Статистички извештаи</translation>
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
        <source>Could not write %1: %2</source>
        <translation>%1 не може да се запише: %2</translation>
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
</context>
</TS>
