/*
 * Answers which font families a theme may use and what the module of each is called, from a fixed
 * list built into the program. FontLoader::loadOne() asks find() for the row of a family, then
 * checks the stem it got from ZorvModel with isValidStem() and against that row before making a
 * path of it. The list is built on first use and then shared read-only. stemOf() works apart from
 * it: it computes a stem from a name by rule and does not look whether the family is listed.
 */
#include "themes/FontFamilyTable.h"

#include <QRegularExpression>

namespace zorv {

// A new row needs the family spelled as the font file itself reports it, since FontLoader compares
// the two after registering the face. Its stem must equal both the module's file name and the
// class attribute inside the module.
const QList<FontFamilyTable::Family>& FontFamilyTable::families() {
    // A function-local static is built once, even when threads race for the first call, and the
    // reference stays good while the program runs. The rows follow the alphabet without regard to
    // case, but find() does not depend on that.
    static const QList<Family> table = {
        {QStringLiteral("Accidental Presidency"), QStringLiteral("AccidentalPresidency"), false},
        {QStringLiteral("Airstrip Four"), QStringLiteral("AirstripFour"), false},
        {QStringLiteral("Annie Use Your Telescope"), QStringLiteral("AnnieUseYourTelescope"),
         false},
        {QStringLiteral("Antipasto"), QStringLiteral("Antipasto"), false},
        {QStringLiteral("Architects Daughter"), QStringLiteral("ArchitectsDaughter"), false},
        {QStringLiteral("Archivo Narrow"), QStringLiteral("ArchivoNarrow"), false},
        {QStringLiteral("Asenine"), QStringLiteral("Asenine"), false},
        {QStringLiteral("Basic Sans Light SF"), QStringLiteral("BasicSansLightSF"), false},
        {QStringLiteral("bebas"), QStringLiteral("bebas"), false},
        {QStringLiteral("Black Ops One"), QStringLiteral("BlackOpsOne"), false},
        {QStringLiteral("Bree Serif"), QStringLiteral("BreeSerif"), false},
        {QStringLiteral("Britannic Bold"), QStringLiteral("BritannicBold"), false},
        {QStringLiteral("Cabin Sketch"), QStringLiteral("CabinSketch"), false},
        {QStringLiteral("Caviar Dreams"), QStringLiteral("CaviarDreams"), false},
        {QStringLiteral("Century Gothic Bold"), QStringLiteral("CenturyGothicBold"), true},
        {QStringLiteral("Chewy"), QStringLiteral("Chewy"), false},
        {QStringLiteral("Codystar"), QStringLiteral("Codystar"), false},
        {QStringLiteral("Coming Soon"), QStringLiteral("ComingSoon"), false},
        {QStringLiteral("Courgette"), QStringLiteral("Courgette"), false},
        {QStringLiteral("Dancing Script"), QStringLiteral("DancingScript"), false},
        {QStringLiteral("Droid Serif"), QStringLiteral("DroidSerif"), false},
        {QStringLiteral("Facebook Letter Faces"), QStringLiteral("FacebookLetterFaces"), false},
        {QStringLiteral("Fontin"), QStringLiteral("Fontin"), false},
        {QStringLiteral("Fredoka One"), QStringLiteral("FredokaOne"), false},
        {QStringLiteral("Futura Bk BT"), QStringLiteral("FuturaBkBT"), false},
        {QStringLiteral("Futura Condensed Medium"), QStringLiteral("FuturaCondensedMedium"), false},
        {QStringLiteral("Galette"), QStringLiteral("Galette"), false},
        {QStringLiteral("Galette Medium"), QStringLiteral("GaletteMedium"), false},
        {QStringLiteral("Geared Slab"), QStringLiteral("GearedSlab"), false},
        {QStringLiteral("Georgia"), QStringLiteral("Georgia"), false},
        {QStringLiteral("GeosansLight"), QStringLiteral("GeosansLight"), false},
        {QStringLiteral("Glegoo"), QStringLiteral("Glegoo"), false},
        {QStringLiteral("Gochi Hand"), QStringLiteral("GochiHand"), false},
        {QStringLiteral("Goudita Sans Light SF"), QStringLiteral("GouditaSansLightSF"), false},
        {QStringLiteral("Hagin Caps Medium"), QStringLiteral("HaginCapsMedium"), false},
        {QStringLiteral("Helvetica Neue LT Std"), QStringLiteral("HelveticaNeueLTStd"), false},
        {QStringLiteral("Hero"), QStringLiteral("Hero"), false},
        {QStringLiteral("Jockey"), QStringLiteral("Jockey"), false},
        {QStringLiteral("Josefin Slab"), QStringLiteral("JosefinSlab"), false},
        {QStringLiteral("Jura"), QStringLiteral("Jura"), false},
        {QStringLiteral("Kenyan Coffee"), QStringLiteral("KenyanCoffee"), false},
        {QStringLiteral("Kenyan Coffee Rg"), QStringLiteral("KenyanCoffeeRg"), false},
        {QStringLiteral("League Gothic"), QStringLiteral("LeagueGothic"), false},
        {QStringLiteral("Liberation Serif"), QStringLiteral("LiberationSerif"), false},
        {QStringLiteral("Lintel"), QStringLiteral("Lintel"), false},
        {QStringLiteral("Lobster Two"), QStringLiteral("LobsterTwo"), false},
        {QStringLiteral("Love Ya Like A Sister"), QStringLiteral("LoveYaLikeASister"), false},
        {QStringLiteral("Museo Slab"), QStringLiteral("MuseoSlab"), false},
        {QStringLiteral("nevis"), QStringLiteral("nevis"), false},
        {QStringLiteral("Niconne"), QStringLiteral("Niconne"), false},
        {QStringLiteral("Open Baskerville"), QStringLiteral("OpenBaskerville"), false},
        {QStringLiteral("Opera SF"), QStringLiteral("OperaSF"), false},
        {QStringLiteral("Oregano"), QStringLiteral("Oregano"), false},
        {QStringLiteral("Prime"), QStringLiteral("Prime"), false},
        {QStringLiteral("Quando"), QStringLiteral("Quando"), false},
        {QStringLiteral("Quattrocento Sans"), QStringLiteral("QuattrocentoSans"), false},
        {QStringLiteral("Rockwell"), QStringLiteral("Rockwell"), false},
        {QStringLiteral("SF Old Republic"), QStringLiteral("SFOldRepublic"), false},
        {QStringLiteral("Shadows Into Light"), QStringLiteral("ShadowsIntoLight"), false},
        {QStringLiteral("Signika"), QStringLiteral("Signika"), false},
        {QStringLiteral("Trajan Pro"), QStringLiteral("TrajanPro"), false},
        {QStringLiteral("Trebuchet MS"), QStringLiteral("TrebuchetMS"), false},
        {QStringLiteral("Ultra"), QStringLiteral("Ultra"), false},
        {QStringLiteral("Walkway SemiBold"), QStringLiteral("WalkwaySemiBold"), false},
        {QStringLiteral("Yanone Kaffeesatz"), QStringLiteral("YanoneKaffeesatz"), false},
    };
    return table;
}

// Walks the rows until one fits and returns a copy, which the caller may keep. The copy is cheap,
// as QString shares its text until one side changes it.
std::optional<FontFamilyTable::Family> FontFamilyTable::find(const QString& family) {
    for (const auto& f : families()) {
        // "bebas" is found but "Bebas" is not, and neither is "Bree Serif" with a second blank in
        // the middle.
        if (f.family == family)
            return f;
    }
    // An empty name ends here as well, because no row has an empty family.
    return std::nullopt;
}

// "SF Old Republic" gives "SFOldRepublic": letter case is kept, not adjusted at the joins.
QString FontFamilyTable::stemOf(const QString& family) {
    QString out;
    for (const QChar c : family) {
        // isSpace() takes in tabs, line ends and the no-break space besides the plain blank. Other
        // marks go through, so a hyphen would stay in the stem and then fail isValidStem().
        if (!c.isSpace())
            out += c;
    }
    return out;
}

// Stands between a name and a file path: with dots and slashes refused, a stem cannot lead into
// another folder.
bool FontFamilyTable::isValidStem(const QString& stem) {
    // Static, so the pattern is compiled once. The letters are the ASCII ones, so an accented
    // letter fails, and the lower bound of 1 refuses an empty stem.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{1,64}$"));
    // A stem of 65 letters fails, since the anchors do not let hasMatch() settle for the first 64.
    return re.match(stem).hasMatch();
}

} // namespace zorv
