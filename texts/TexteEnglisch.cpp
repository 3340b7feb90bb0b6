// The English texts of the program.

#include "texts/Sprache.h"

#include "main/Kelpa.h"

// Stores the English text into each of the 361 set slots of LanguageText (an empty text
// is written too); reads nothing and changes no other variable.
void TexteEnglisch()
{
    // Binding by reference sends every assignment below straight into KELPA::LanguageText. Plain
    // auto would fill a copy that is discarded when the function returns. Indices run from 1 to
    // 489 with gaps (0, 69, 98, 99, 101, 105 and many more are never written), so those slots keep
    // whatever they held before this call. The container must accept every index used here, the
    // highest being 489.
    auto& t = KELPA::LanguageText;
    // Each number is the key a text is read by, not a position in a list. Moving a text to another
    // index therefore changes what any reader of that index gets. A new text needs an index not
    // yet used, or it silently replaces the text already stored there.
    t[1] = QStringLiteral("Kelpa - Assistant");
    t[2] = QStringLiteral("Step 1 of 6:");
    t[3] = QStringLiteral("What do you want to download and save?");
    // In these button and menu labels '&' is Qt's mnemonic marker: it is not displayed, and the
    // letter after it is underlined and becomes the Alt shortcut. "&Cancel" shows as Cancel and
    // reacts to Alt+C. To display a literal ampersand, a label needs "&&".
    t[4] = QStringLiteral("&Cancel");
    // Here the marker sits before the second letter, so the label reads "Continue ->" and its
    // shortcut is Alt+O, not Alt+C. The arrow is plain text, not a mnemonic.
    t[5] = QStringLiteral("C&ontinue ->");
    t[6] = QStringLiteral("<- &Go back");
    t[7] = QStringLiteral("&Finish");
    // Captions for steps 2 to 5 fill slots 8 to 11, step 1 sits at 2 and step 6 at 49. The wizard
    // captions are therefore not in one consecutive run, and code that computed a step's slot by
    // adding to a base index would miss step 6.
    t[8] = QStringLiteral("Step 2 of 6:");
    t[9] = QStringLiteral("Step 3 of 6:");
    t[10] = QStringLiteral("Step 4 of 6:");
    t[11] = QStringLiteral("Step 5 of 6:");
    t[12] = QStringLiteral("JPEG Pictures");
    // The compiler joins adjacent string literals into one literal before QStringLiteral builds
    // the string, so the source line breaks add no characters. The blank at the end of each piece
    // is the only thing keeping the last word of one piece apart from the first word of the next;
    // dropping it runs two words together.
    t[13] = QStringLiteral("Enter a URL (e.g. 'http://www.maker.example/kelpa/' or "
                           "'http://www.kelpa.example/'; also a File as local URL (file:///) is "
                           "possible:");
    t[14] = QStringLiteral("Executable Programs");
    t[15] = QStringLiteral("Packages (*.zip)");
    t[16] = QStringLiteral("Text Files");
    t[17] = QStringLiteral("GIF Pictures");
    t[18] = QStringLiteral("Sounds");
    t[19] = QStringLiteral("Movies");
    t[20] = QStringLiteral("Pictures, Videos, Sound Files or other Files from one or more "
                           "Websites.");
    // Same joining rule: "original form " and "(e.g. to service own Webpages; no or only limited
    // Off-line Browsing " each end in a blank for the following piece.
    t[21] = QStringLiteral("One or more Websites and keep the documents in their original form "
                           "(e.g. to service own Webpages; no or only limited Off-line Browsing "
                           "possible).");
    t[22] = QStringLiteral("One or more Websites for later Off-line Browsing (e.g. to store Web "
                           "contents on a CD).");
    t[23] = QStringLiteral("Start After");
    t[24] = QStringLiteral("Time:");
    t[25] = QStringLiteral("Repeat:");
    t[26] = QStringLiteral("Check one ore more of the following Boxes and select a corresponding "
                           "time. Together with 'Time:' you can check the 'WindowsShutDown' Box "
                           "on the main window. Then Windows shuts down either after the "
                           "selected time interval or when the program has finished all "
                           "downloading.");
    t[27] = QStringLiteral("Input File:");
    t[28] = QStringLiteral("Download and save one or more single URLs (a big EXE File for "
                           "instance).");
    t[29] = QStringLiteral("Choose a predetermined Task File (no more steps required):");
    t[30] = QStringLiteral("You can use either a Batch List of URLs or Filenames");
    t[31] = QStringLiteral("You need at least one URL (or HTML-File) to start a download "
                           "session...");
    t[32] = QStringLiteral("Start...");
    t[33] = QStringLiteral("Choose a Source File...");
    t[34] = QStringLiteral("Now you can make changes to the chosen Options in the 'Options' "
                           "Window. Many other options may still be set there.");
    t[35] = QStringLiteral("Then you can Start Download by clicking on the 'Go' icon or by "
                           "pressing the 'F5'-key.");
    // The text starts with a blank and has no subject of its own. Placing a file name in front of
    // it, for example "a.htm", gives "a.htm contains no data!" with no extra separator needed.
    t[36] = QStringLiteral(" contains no data!");
    t[37] = QStringLiteral("Download, save and parse Files...");
    t[38] = QStringLiteral("To take more Links into consideration, enter the URLs (in addition) "
                           "on the following line. It is sufficient to enter only parts of the "
                           "URLs (e.g. 'kelpa' instead of 'www.kelpa.example')");
    t[39] = QStringLiteral("'Relocations' or hidden 'Meta Refresh Tags' in the documents linking "
                           "to other domains should be also considered.");
    // Slots 40 and 41 differ only in "steps" versus "step", giving a plural and a singular form of
    // the same remark. Nothing in this function chooses between them.
    t[40] = QStringLiteral("...no more steps required.");
    t[41] = QStringLiteral("...no more step required.");
    t[42] = QStringLiteral("exclusively deriving from a directory of the domain (e.g. "
                           "'www.maker.example/kelpa/~user') or any sub-directory. If there's no "
                           "directory given, the whole domain will be considered as 'root "
                           "directory'.");
    t[43] = QStringLiteral("exclusively deriving from the domain (e.g. 'www.maker.example') "
                           "where the download was started.");
    t[44] = QStringLiteral("without these restrictions or regarding other restrictions (see next "
                           "window).");
    // These two form a singular/plural pair of unequal shape. Slot 79 already contains the count
    // ("1 link of "), while slot 80 starts with a blank and expects a number in front: 5 followed
    // by " links of " reads "5 links of ".
    t[45] = QStringLiteral("Only URLs with:");
    t[46] = QStringLiteral("To exclude Links from beeing downloaded, enter the URLs (or parts, "
                           "as described above) on the following line. These entries take "
                           "priority.");
    t[47] = QStringLiteral("No URLs with:");
    t[48] = QStringLiteral("Several entries are to be separated by blanks.");
    t[49] = QStringLiteral("Step 6 of 6:");
    t[50] = QStringLiteral("Standard directory to save files: '");
    t[51] = QStringLiteral("Filename:");
    t[52] = QStringLiteral("SAVE T");
    t[53] = QStringLiteral("exists, overwrite?");
    t[54] = QStringLiteral(": save task...");
    t[55] = QStringLiteral("Drive not ready!");
    t[56] = QStringLiteral("Directory:");
    t[57] = QStringLiteral("Save task...");
    t[58] = QStringLiteral("Arrange links in");
    t[59] = QStringLiteral("Remove links in");
    t[60] = QStringLiteral("&Close");
    t[61] = QStringLiteral("Commentary:");
    t[62] = QStringLiteral(" (listing incomplete):");
    t[63] = QStringLiteral("manually. And, if need be, also Stop manually.");
    t[64] = QStringLiteral("automatically at a selected time and/or terminate at a selected time "
                           "and/or repeat automatically at a selected time:");
    t[65] = QStringLiteral("Which files do you want to download and save?");
    t[66] = QStringLiteral("If you want to download files which are not listed here, you can go "
                           "back and extend the 'Only URLs with:' line (e.g. '.bas' to download "
                           "BASIC source codes).");
    t[67] = QStringLiteral("Open Task...");
    t[68] = QStringLiteral("Choose Input File...");
    t[70] = QStringLiteral("Read and Edit");
    t[71] = QStringLiteral("Read");
    t[72] = QStringLiteral("&Arrange");
    t[73] = QStringLiteral("&Remove");
    t[74] = QStringLiteral("&delete");
    t[75] = QStringLiteral("&read");
    t[76] = QStringLiteral("Double click to copy or open URL...");
    // This text closes a parenthesis it does not open, so the opening bracket must come from text
    // placed before it; slot 309 (" bytes (") and slot 187 open one. Slot 90, " (0 bytes)",
    // carries both brackets and stands complete.
    t[77] = QStringLiteral(" bytes)");
    t[78] = QStringLiteral("No links found.");
    t[79] = QStringLiteral("1 link of ");
    t[80] = QStringLiteral(" links of ");
    t[81] = QStringLiteral(" found. Do you want to continue?");
    t[82] = QStringLiteral("Arrange links (KELPA.NOT): ");
    // Slots 83 and 84 frame a quoted search term. A count of 3, then " link(s) with '", then zip,
    // then "' found." gives "3 link(s) with 'zip' found." The opening quote ends slot 83 and the
    // closing quote begins slot 84, so both halves must be used together.
    t[83] = QStringLiteral(" link(s) with '");
    t[84] = QStringLiteral("' found.");
    t[85] = QStringLiteral("Remove links (KELPA.NOT): ");
    t[86] = QStringLiteral(" links (Click here to stop listing)");
    t[87] = QStringLiteral(": no links.");
    // Another singular/plural split: slot 88 carries the whole phrase ", 1 link:" including its
    // number, while slot 89 has only " links" and relies on a count written before it.
    t[88] = QStringLiteral(", 1 link:");
    t[89] = QStringLiteral(" links");
    t[90] = QStringLiteral(" (0 bytes)");
    t[91] = QStringLiteral("No data found!");
    t[92] = QStringLiteral("URL copied to clipboard. Do you want to open URL with your Browser?");
    t[93] = QStringLiteral("&Absent");
    t[94] = QStringLiteral("&Complete");
    t[95] = QStringLiteral("&Existing");
    t[96] = QStringLiteral("&List");
    t[97] = QStringLiteral("Absent (edit KELPA.NOT)");
    t[100] = QStringLiteral("Paste...");
    t[102] = QStringLiteral("Target:");
    t[103] = QStringLiteral("Double click to Open File...");
    t[104] = QStringLiteral("Source:");
    t[106] = QStringLiteral(" Exclusion resp. other site!");
    t[107] = QStringLiteral(" Exclusion!");
    t[108] = QStringLiteral("Searching links in ");
    t[109] = QStringLiteral(" bytes) ...");
    t[110] = QStringLiteral(": Error creating file! (");
    t[111] = QStringLiteral("Error while copying ");
    t[112] = QStringLiteral(", close all competing tasks and retry!");
    t[113] = QStringLiteral(": Error opening file!");
    t[114] = QStringLiteral(" checked");
    t[115] = QStringLiteral(" checked. Time out ");
    // The status numbers 404 and 503 are only part of the wording. This function maps no status
    // codes to texts; it just stores these strings under their indices.
    t[116] = QStringLiteral("404 File Not Found!");
    t[117] = QStringLiteral("Too Many Users");
    t[118] = QStringLiteral("503 Service Temporarily Unavailable");
    t[119] = QStringLiteral("Ready!");
    // The text opens with a closing quote and a blank, so a quoted host or URL placed before it
    // ends up enclosed: an opening quote, the name, then this text.
    t[120] = QStringLiteral("' Not Found or No Network Connection!");
    t[121] = QStringLiteral("Connection: Timed out");
    t[124] = QStringLiteral("Relocation refused!");
    t[125] = QStringLiteral("File length (bytes): ");
    t[126] = QStringLiteral("No data to send!");
    t[127] = QStringLiteral("File length: 0, no data to send!");
    t[128] = QStringLiteral("File length unknown");
    t[129] = QStringLiteral("Host contacted, request...");
    t[130] = QStringLiteral("Socket configuration error or No network connection!");
    t[131] = QStringLiteral("Host contacted, waiting for data...");
    t[132] = QStringLiteral("No data received!");
    t[134] = QStringLiteral(" of ");
    // Slots 135 to 138 come in pairs with and without a leading " bytes". The forms without it,
    // such as "transferred", start with no blank, so whatever precedes them has to supply its own
    // separator, while " bytes transferred" starts with one.
    t[135] = QStringLiteral("transferred");
    t[136] = QStringLiteral(" bytes transferred");
    t[137] = QStringLiteral("transferred. Time out ");
    t[138] = QStringLiteral(" bytes transferred. Time out ");
    t[139] = QStringLiteral("Time out ");
    t[140] = QStringLiteral("Size of file exceeds MaxFileSize!");
    t[141] = QStringLiteral("0 bytes transferred");
    t[142] = QStringLiteral("Transfer incomplete");
    t[143] = QStringLiteral("Transfer completed");
    t[144] = QStringLiteral(" Link already exists!");
    t[145] = QStringLiteral("Initializing connection...");
    t[146] = QStringLiteral("Repeats within ");
    t[147] = QStringLiteral(", time out ");
    t[148] = QStringLiteral("File already exists!");
    t[149] = QStringLiteral("Bad file name?");
    t[150] = QStringLiteral("File not found!");
    t[151] = QStringLiteral("Error creating file!");
    t[152] = QStringLiteral(": Only http is supported!");
    t[153] = QStringLiteral("Exclusion!");
    t[155] = QStringLiteral("Blocking ");
    t[157] = QStringLiteral("Host contacted...");
    // The six asterisks are stored as ordinary characters and are part of the text, like those in
    // slots 249, 253, 307 and 316. The parenthesis opened here is left open for text written after
    // it.
    t[159] = QStringLiteral("******Max Kbytes (");
    t[160] = QStringLiteral("File deleted (Size of file smaller than MinFileSize)");
    // The three link-count texts cover zero, one and many. 0 links can use "No links found!", 1
    // link "1 link found!", and 7 links "7" followed by " links found!", whose leading blank
    // separates the number.
    t[161] = QStringLiteral("No links found!");
    t[162] = QStringLiteral(" links found!");
    t[163] = QStringLiteral("1 link found!");
    t[164] = QStringLiteral("Error Domain Name Server (DNS)!");
    // Mnemonic markers keep working here as in the wizard buttons: "&License Information..." is
    // reached with Alt+L. Two labels in one menu that mark the same letter would share a shortcut,
    // so a new label should check its neighbours.
    t[171] = QStringLiteral("&License Information...");
    t[172] = QStringLiteral("unknown");
    t[173] = QStringLiteral("Save Settings a&utomatically");
    t[174] = QStringLiteral("Auto Sequence");
    t[175] = QStringLiteral("&Align");
    t[176] = QStringLiteral("&New");
    t[177] = QStringLiteral("&Open...");
    t[178] = QStringLiteral("*** Status reset ***");
    t[179] = QStringLiteral("_E.TS_");
    t[180] = QStringLiteral("PROGRAM STARTS AUTOMATICALLY...");
    t[181] = QStringLiteral("...after Kelpa has completed the Download or it finished "
                            "automatically (");
    t[182] = QStringLiteral("Could not start Internet Browser.");
    t[183] = QStringLiteral("Could not start Mail Program.");
    t[185] = QStringLiteral("Download URLs listed in Specified Input File");
    t[186] = QStringLiteral("List");
    t[188] = QStringLiteral("Co&mplete/Continue KELPA-search");
    t[189] = QStringLiteral("&New Kelpa Search");
    t[190] = QStringLiteral("Double click to open Log File...");
    t[191] = QStringLiteral("Assistant");
    t[192] = QStringLiteral("Cancel");
    t[193] = QStringLiteral("Start");
    t[194] = QStringLiteral("Exit");
    t[196] = QStringLiteral("Options");
    t[197] = QStringLiteral("Hypertext Transport Protocol");
    t[198] = QStringLiteral("Preview");
    t[199] = QStringLiteral("&File");
    t[200] = QStringLiteral("&Start");
    t[202] = QStringLiteral("Open &Task...");
    t[203] = QStringLiteral("Save Task &as...");
    t[204] = QStringLiteral("Sa&ve Settings");
    t[205] = QStringLiteral("Choose &Input File...");
    t[206] = QStringLiteral("Sto&p");
    t[207] = QStringLiteral("&Wait and Exit");
    t[208] = QStringLiteral("E&xit");
    t[209] = QStringLiteral("&Special");
    t[210] = QStringLiteral("&Assistant...");
    t[211] = QStringLiteral("&Clear...");
    t[212] = QStringLiteral("&Inactive Entries");
    t[213] = QStringLiteral("&All Entries");
    t[214] = QStringLiteral("&Protocol");
    t[215] = QStringLiteral("&View");
    t[216] = QStringLiteral("&Toolbar");
    t[218] = QStringLiteral("&Options");
    t[219] = QStringLiteral("Pre&view");
    t[220] = QStringLiteral("&Read and Edit");
    t[221] = QStringLiteral("&Hide");
    t[222] = QStringLiteral("&Help");
    t[223] = QStringLiteral("&Web page...");
    t[225] = QStringLiteral("&Info");
    t[226] = QStringLiteral("Download URLs listed in ");
    t[228] = QStringLiteral("Preview (");
    t[229] = QStringLiteral(" Files");
    t[230] = QStringLiteral("Links");
    t[231] = QStringLiteral("Too large for 100%");
    t[232] = QStringLiteral("Transferred/Saved");
    t[233] = QStringLiteral(" bytes");
    t[234] = QStringLiteral(" not found!");
    t[235] = QStringLiteral(" loaded.");
    t[236] = QStringLiteral("Stop the program?");
    t[237] = QStringLiteral("Repeats automatically!");
    t[244] = QStringLiteral("Download maximum reached, the program will Stop. ");
    t[245] = QStringLiteral("After Restart you can 'Complete/Continue the Search'.");
    t[247] = QStringLiteral("Exit the program?");
    t[248] = QStringLiteral("Finishing ");
    t[249] = QStringLiteral("******Combined ");
    t[253] = QStringLiteral("******Windows shutdown ");
    // File names are kept in the same table as the interface texts and are looked up by index the
    // same way. Replacing this table's contents therefore changes which file names are used as
    // well as which words are shown.
    t[258] = QStringLiteral("KELPA(E).HTM");
    t[259] = QStringLiteral("LICENSE.HT_");
    t[260] = QStringLiteral("LICENSE.HTM");
    t[261] = QStringLiteral("README.HTM");
    t[264] = QStringLiteral("KELPA(E).HT_");
    t[265] = QStringLiteral("WSOCK32.DLL Version 1.1 required!");
    t[266] = QStringLiteral("Error WSOCK32.DLL or no network connection!");
    t[267] = QStringLiteral("Repeats every ");
    t[268] = QStringLiteral("In-line images are not downloaded automatically!");
    t[269] = QStringLiteral("Program stopped!");
    // The four blanks between "Ready!" and "Repeats" are stored exactly as written. QStringLiteral
    // keeps every character, and the trailing blank leaves room for a value written after it.
    t[270] = QStringLiteral("Ready!    Repeats within ");
    t[276] = QStringLiteral("If you continue you cannot Complete/Continue the former search!");
    t[277] = QStringLiteral("Do you want to Continue?");
    t[279] = QStringLiteral("If you Cancel now, it will not be possible to correctly "
                            "Complete/Continue the Search!");
    t[280] = QStringLiteral("Do you really want to Cancel now?");
    t[281] = QStringLiteral("Transfer/Link-search incomplete!");
    t[282] = QStringLiteral("Do you want to download (and/or Search for links in) this file "
                            "later?");
    t[285] = QStringLiteral("Remove all Entries?");
    t[289] = QStringLiteral("WAITING UNTIL CURRENT DOWNLOAD IS FINISHED AND THEN EXITING...");
    t[290] = QStringLiteral("Exits automatically!");
    t[291] = QStringLiteral("Kelpa cannot be executed more than once in the same directory!");
    t[292] = QStringLiteral("Last time the program was abruptly terminated. Download data was "
                            "now restored. Please check the Program's Settings if need be!");
    t[293] = QStringLiteral("Transfer interrupted by Break");
    t[294] = QStringLiteral("Break!");
    t[295] = QStringLiteral("Completing KELPA.NOT...");
    t[296] = QStringLiteral(" bytes transferred, transfer incomplete!");
    t[303] = QStringLiteral("-> Searching for Links in ");
    t[304] = QStringLiteral("  Repeats within ");
    t[306] = QStringLiteral("Ready");
    t[307] = QStringLiteral("******Automatic repeat! ");
    t[308] = QStringLiteral("Delayed Start ");
    t[309] = QStringLiteral(" bytes (");
    t[316] = QStringLiteral("******Timed out ");
    // Texts such as "Start: " and "Saved to " end in a blank so that a time or a path written
    // directly after them stays separated. Removing the trailing blank would glue the two
    // together.
    t[317] = QStringLiteral("Start: ");
    t[318] = QStringLiteral("Saved to ");
    t[319] = QStringLiteral("Do you want to stop the program?");
    t[320] = QStringLiteral("&Generated Files (and Exit)");
    t[321] = QStringLiteral("You chose the option 'New KELPA-search'. When you exit now you "
                            "can't complete/continue the former search!");
    t[322] = QStringLiteral("Do you really want this?");
    t[323] = QStringLiteral("Waiting");
    t[325] = QStringLiteral("Sending Data");
    t[326] = QStringLiteral("Receiving Data");
    t[327] = QStringLiteral("Parsing Data");
    t[328] = QStringLiteral("The value 'Depth' for the level of parsing links is reached!");
    t[329] = QStringLiteral("Form hidden");
    t[330] = QStringLiteral("Form visible");
    t[331] = QStringLiteral("Preview always on &Top");
    t[332] = QStringLiteral("&Windows");
    t[349] = QStringLiteral("");
    t[351] = QStringLiteral("automated high-speed download tool");
    t[352] = QStringLiteral("Ada Velmont's Velkaro");
    t[360] = QStringLiteral("Kelpa - Installation");
    t[361] = QStringLiteral("Change &Directory");
    // One sentence is split over slots 363 and 364, and another over 366 and 367, each slot
    // holding one line of the message. Rewording one half without the other can leave the pair
    // reading as broken English.
    t[363] = QStringLiteral("Installation was successfully completed. To run");
    t[364] = QStringLiteral("Kelpa, click on its icon in the Start Program menu.");
    t[365] = QStringLiteral("Welcome!");
    t[366] = QStringLiteral("This will create a new program group (Kelpa)");
    t[367] = QStringLiteral("and install the program into the following directory:");
    t[369] = QStringLiteral("Choose/Create a directory to install Kelpa...");
    t[370] = QStringLiteral("Congratulations!");
    t[371] = QStringLiteral("Readme");
    t[372] = QStringLiteral("Help");
    t[373] = QStringLiteral("License");
    t[374] = QStringLiteral("Align Windows");
    t[375] = QStringLiteral("Toolbar");
    t[376] = QStringLiteral("Protocol");
    t[377] = QStringLiteral("copy");
    t[380] = QStringLiteral(" - Memo");
    t[401] = QStringLiteral("Documents");
    t[402] = QStringLiteral("professional >>");
    t[403] = QStringLiteral("Do you want to Complete/Continue the Kelpa Search?");
    t[404] = QStringLiteral("(1 link: ");
    t[405] = QStringLiteral(" links,");
    t[406] = QStringLiteral(" first link: ");
    t[407] = QStringLiteral("If you click on 'Yes' the program starts Immediately.");
    t[408] = QStringLiteral("Click on 'Cancel', if you liked to Complete/Continue the Search "
                            "later.");
    t[409] = QStringLiteral("You may now Complete/Continue...");
    t[412] = QStringLiteral("Choose/Create a directory to Store the downloaded files...");
    t[413] = QStringLiteral("Choose a background image...");
    t[414] = QStringLiteral("Choose an Icon...");
    t[415] = QStringLiteral("'Refresh HTML' box is checked!");
    t[416] = QStringLiteral("Program stopped. You may now Complete/Continue the KELPA-search...");
    t[417] = QStringLiteral("Error: Bad directory name!");
    // Slots 418 and 419 frame a name in quotes. A name such as "down", then " is no directory.
    // Adding '", then "down", then "' anyway?" reads "down is no directory. Adding 'down'
    // anyway?".
    t[418] = QStringLiteral(" is no directory. Adding '");
    t[419] = QStringLiteral("' anyway?");
    t[420] = QStringLiteral("Target-Directory:");
    t[421] = QStringLiteral("Background:");
    t[422] = QStringLiteral("Taskbar Icon:");
    t[423] = QStringLiteral("Taskbar Title:");
    t[424] = QStringLiteral("Only URLs with");
    t[425] = QStringLiteral("Restrict to Home-Site");
    // The ranges in these labels, such as "(1-1440)", "(0-3600)" and "(0-99)", are only text for
    // the user. Nothing in this function checks or enforces any value against them.
    t[426] = QStringLiteral("Hide (1-1440) =");
    t[427] = QStringLiteral("&Analyse on Stop");
    t[428] = QStringLiteral("&Log all Messages");
    t[429] = QStringLiteral("&Parse Java");
    t[430] = QStringLiteral("&Refresh HTML");
    t[431] = QStringLiteral("&Use Recycle Bin");
    t[432] = QStringLiteral("Blocking Calls");
    t[433] = QStringLiteral("Receive Buffer (bytes)");
    t[434] = QStringLiteral("Connect Time out (sec)");
    t[435] = QStringLiteral("No URLs with");
    t[436] = QStringLiteral("Exclude File Types");
    t[437] = QStringLiteral("Time Out (0-3600) =");
    t[438] = QStringLiteral("Depth (0-99) =");
    t[439] = QStringLiteral("Minimum File Size (0-32767) =");
    // Slots 440 to 444 form one message set: a headline ending in a colon, then single reasons.
    // Slot 441 starts with a blank so that it can follow the directory name directly.
    t[440] = QStringLiteral("The download directory cannot be used:");
    t[441] = QStringLiteral(" is a file, not a directory.");
    t[442] = QStringLiteral("No files can be created in it (permission denied).");
    t[443] = QStringLiteral("Its name is longer than the file system allows.");
    t[444] = QStringLiteral("No download was started.");
    t[445] = QStringLiteral("Not a folder (a file is in the way)!");
    t[446] = QStringLiteral("No permission to write there!");
    t[447] = QStringLiteral("Disk full!");
    t[448] = QStringLiteral("Name too long or not allowed!");
    t[449] = QStringLiteral("Could not be written!");
    t[450] = QStringLiteral("Kelpa may not write to this folder, so it cannot make its lock file "
                            "KELPA.TMP there:");
    t[451] = QStringLiteral("Removes Kelpa (the program, its pages, settings and work files, and "
                            "this program group) from ");
    t[452] = QStringLiteral("No external &Banners");
    // This sentence continues in slots 468 and 469, so its reading order is 459, 468, 469, not the
    // order of the indices. Inserting a text at 460 to 467 does not break it, but changing the
    // ends of these three pieces does.
    t[459] = QStringLiteral("Press the 'Del'-key to move the highlighted file to");
    t[460] = QStringLiteral("Professional Options");
    t[461] = QStringLiteral("Double click to see an example");
    t[464] = QStringLiteral("user defined:");
    t[465] = QStringLiteral("default");
    t[466] = QStringLiteral("Reset to &default");
    t[467] = QStringLiteral("Headline:");
    t[468] = QStringLiteral("the Recycle Bin. Double click on a file name to open");
    t[469] = QStringLiteral("the file.");
    t[470] = QStringLiteral(": this name belongs to a work list of the program. Please choose an "
                            "input file of another name.");
    // Texts that begin with ": ", like this one and slots 473 and 479, expect a name or path
    // written before them, giving for example "list.txt: nothing to save".
    t[471] = QStringLiteral("The download was ended. What was not loaded yet is kept in KELPA.NOT: "
                            "once the folder takes files again, 'Start' completes the search.");
    t[472] = QStringLiteral("The working folder cannot be written:");
    t[473] = QStringLiteral(": nothing to save");
    t[479] = QStringLiteral(": not saved, a folder on its way is a symbolic link!");
    t[480] = QStringLiteral("Maximum File Size (0-32767) =");
    t[481] = QStringLiteral("Download Maximum (0-2097152) =");
    t[482] = QStringLiteral("In-line Images");
    t[483] = QStringLiteral("Relocations");
    t[484] = QStringLiteral("Email Addresses");
    t[485] = QStringLiteral("Local Browsing");
    t[486] = QStringLiteral("Save HTML");
    t[487] = QStringLiteral("8.3 File Names");
    t[488] = QStringLiteral("Sub-Directories");
    // This is the highest index written. Any slot above 489 is left exactly as it was before this
    // call.
    t[489] = QStringLiteral("Dirs");
}
