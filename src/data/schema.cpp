/*
 * Holds the SQL that creates the tables of an empty data file as one script, and derives from that
 * same text the list of table names and the definition of a single table. The script is the one
 * source: it is cut at its semicolons into statements, and a table's name is read from the words
 * before the statement's first parenthesis. A table added to or changed in the script therefore
 * shows in each lookup with no second list to keep in step. Nothing here opens a database or runs
 * SQL; callers get text. The lookups keep no result, so each call cuts the script again.
 */
#include "data/schema.h"

namespace schema {

// The script is built on the first call and lives until the program ends, so the reference given
// stays valid. It suits a file that has none of these tables: a plain CREATE TABLE fails when the
// table is already there. The order of the tables is free as far as the foreign keys go. For
// example, fact refers to saledprod, which comes later and itself refers back to fact; SQLite
// accepts this because it does not look for the parent table when it creates the child.
const QString& creationScript()
{
    // Names keep the exact case readers look them up by (TAX, Bayn, Date_lim,
    // Storename, Barcode, Masrofat). Only the last two tables carry
    // IF NOT EXISTS. The FOREIGN KEY clauses are declarations: enforcement
    // stays off.
    static const QString script = QStringLiteral(R"SQL(
CREATE TABLE prdunits (
  prd_id INTEGER NOT NULL PRIMARY KEY,
  supunit TEXT NOT NULL,
  supunitval INTEGER,
  infunit TEXT,
  infunitval INTEGER
);
CREATE TABLE units (
  unit_id INTEGER NOT NULL PRIMARY KEY,
  unitname TEXT NOT NULL
);
CREATE TABLE taxes (
  tax_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  taxval REAL NOT NULL,
  taxshort TEXT NOT NULL,
  taxname TEXT NOT NULL
);
CREATE TABLE class (
  class_id INTEGER NOT NULL PRIMARY KEY,
  classname TEXT NOT NULL
);
CREATE TABLE fact (
  fact_id INTEGER PRIMARY KEY AUTOINCREMENT,
  fact_type INTEGER NOT NULL,
  total REAL,
  paye REAL,
  rest REAL,
  rimis REAL,
  returner REAL,
  state INTEGER DEFAULT 0,
  tax REAL,
  tab_id INTEGER,
  amil_id INTEGER,
  byn TEXT,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  FOREIGN KEY (tab_id) REFERENCES saledprod(tab_id)
);
CREATE TABLE bonc (
  bon_id INTEGER PRIMARY KEY AUTOINCREMENT,
  total REAL,
  time TEXT,
  date TEXT,
  amil_id INTEGER
);
CREATE TABLE bonc2 (
  bon_id INTEGER PRIMARY KEY AUTOINCREMENT,
  total REAL,
  time TEXT,
  date TEXT,
  amil_id INTEGER
);
CREATE TABLE bonlist2 (
  bey_id INTEGER NOT NULL,
  bon_id INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_cost REAL,
  cost_total REAL,
  product_quantity REAL,
  FOREIGN KEY (bon_id) REFERENCES bonc2(bon_id)
);
CREATE TABLE bonlist (
  bey_id INTEGER NOT NULL,
  bon_id INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_cost REAL,
  cost_total REAL,
  product_quantity REAL,
  FOREIGN KEY (bon_id) REFERENCES bonc(bon_id)
);
CREATE TABLE saledprod (
  tab_id INTEGER NOT NULL,
  fact_id INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_price REAL,
  product_tax REAL DEFAULT 0,
  price_total REAL,
  product_quantity REAL,
  rimis REAL,
  FOREIGN KEY (fact_id) REFERENCES fact(fact_id)
);
CREATE TABLE canceldsla (
  fact_id INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_price REAL,
  product_tax REAL DEFAULT 0,
  price_total REAL,
  product_quantity REAL,
  FOREIGN KEY (fact_id) REFERENCES fact(fact_id)
);
CREATE TABLE factb (
  factb_id INTEGER PRIMARY KEY AUTOINCREMENT,
  fact_type INTEGER NOT NULL,
  total REAL,
  paye REAL,
  rest REAL,
  rimis REAL,
  state INTEGER DEFAULT 0,
  tax REAL,
  buyprod_id INTEGER,
  byn TEXT,
  moard_id INTEGER,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  FOREIGN KEY (buyprod_id) REFERENCES buyprod(bey_id)
);
CREATE TABLE tasdidfactb (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  factb_id INTEGER NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  amount REAL,
  sandid INTEGER NOT NULL,
  byn TEXT NOT NULL,
  FOREIGN KEY (factb_id) REFERENCES factb(factb_id)
);
CREATE TABLE tasdidfact (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  fact_id INTEGER NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  amount REAL,
  sandid INTEGER NOT NULL,
  byn TEXT NOT NULL,
  FOREIGN KEY (fact_id) REFERENCES fact(fact_id)
);
CREATE TABLE buyprod (
  bey_id INTEGER NOT NULL,
  factb_id INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_cost REAL,
  product_tax REAL DEFAULT 0,
  cost_total REAL,
  product_quantity REAL,
  FOREIGN KEY (factb_id) REFERENCES factb(factb_id)
);
CREATE TABLE canceldbey (
  factb_id INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_cost REAL,
  product_tax REAL DEFAULT 0,
  cost_total REAL,
  product_quantity REAL,
  FOREIGN KEY (factb_id) REFERENCES factb(factb_id)
);
CREATE TABLE fromboxmoney (
  id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  amount REAL NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  byn TEXT,
  type INTEGER NOT NULL
);
CREATE TABLE money (
  total_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  total REAL NOT NULL DEFAULT 0
);
CREATE TABLE editboxmoney (
  rapp_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  amount REAL NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  couse TEXT,
  typename TEXT NOT NULL,
  tablee_id INTEGER NOT NULL,
  type INTEGER NOT NULL
);
CREATE TABLE resc (
  resc_num INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  resc_name TEXT NOT NULL,
  resc_address TEXT,
  resc_number TEXT,
  resc_nmnis TEXT,
  resc_nmai TEXT,
  resc_nmrc TEXT,
  rasrec REAL,
  resdmm REAL,
  resc_nmmf TEXT
);
CREATE TABLE amil (
  amil_num INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  amil_name TEXT NOT NULL,
  amil_bc INTEGER,
  amil_address TEXT,
  amil_number TEXT,
  amil_nmnis TEXT,
  amil_nmai TEXT,
  amil_nmrc TEXT,
  amil_sqf REAL,
  amil_days REAL,
  amil_prix INTEGER,
  lastprix INTEGER NOT NULL DEFAULT 1,
  prix INTEGER NOT NULL DEFAULT 1,
  rasif REAL,
  dmm REAL,
  amil_nmmf TEXT
);
CREATE TABLE sandam (
  sand_id INTEGER PRIMARY KEY AUTOINCREMENT,
  sand_type INTEGER NOT NULL,
  type_daf INTEGER NOT NULL,
  mlgh REAL NOT NULL,
  date TEXT,
  fid INTEGER,
  byn TEXT,
  time TEXT,
  amil_id INTEGER,
  FOREIGN KEY (amil_id) REFERENCES amil(amil_num)
);
CREATE TABLE sandmo (
  sand_id INTEGER PRIMARY KEY AUTOINCREMENT,
  sand_type INTEGER NOT NULL,
  type_daf INTEGER NOT NULL,
  mlgh REAL NOT NULL,
  date TEXT,
  byn TEXT,
  fid INTEGER,
  time TEXT,
  resc_num INTEGER,
  FOREIGN KEY (resc_num) REFERENCES resc(resc_num)
);
CREATE TABLE fbreturn (
  fbr_id INTEGER PRIMARY KEY AUTOINCREMENT,
  f_id INTEGER NOT NULL,
  fact_type INTEGER NOT NULL,
  total REAL,
  retrnmoney REAL,
  state INTEGER,
  momid INTEGER,
  momname TEXT,
  date TEXT NOT NULL,
  time TEXT NOT NULL
);
CREATE TABLE freturn (
  fr_id INTEGER PRIMARY KEY AUTOINCREMENT,
  f_id INTEGER NOT NULL,
  fact_type INTEGER NOT NULL,
  total REAL,
  retrnmoney REAL,
  state INTEGER,
  momid INTEGER,
  momname TEXT,
  date TEXT NOT NULL,
  time TEXT NOT NULL
);
CREATE TABLE retprod (
  fbr_id INTEGER NOT NULL,
  type INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_cost REAL,
  cost_total REAL,
  product_quantity REAL,
  FOREIGN KEY (fbr_id) REFERENCES fbreturn(fbr_id)
);
CREATE TABLE retprod2 (
  fr_id INTEGER NOT NULL,
  type INTEGER,
  product_id INTEGER,
  product_name TEXT,
  product_cost REAL,
  cost_total REAL,
  product_quantity REAL,
  FOREIGN KEY (fr_id) REFERENCES freturn(fr_id)
);
CREATE TABLE expproducts (
  product_id INTEGER NOT NULL,
  product_quantity REAL NOT NULL,
  date TEXT,
  time TEXT,
  sabab TEXT
);
CREATE TABLE magazaout (
  id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  date TEXT,
  time TEXT,
  for TEXT
);
CREATE TABLE magazaoutprod (
  id_table INTEGER NOT NULL,
  product_id INTEGER NOT NULL,
  product_name TEXT NOT NULL,
  prix REAL NOT NULL,
  prix2 REAL NOT NULL,
  prix3 REAL NOT NULL,
  cost REAL,
  price_unit TEXT,
  product_quantity REAL,
  FOREIGN KEY (id_table) REFERENCES magazaout(id)
);
CREATE TABLE products2 (
  product_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  product_name TEXT NOT NULL,
  product_price REAL NOT NULL,
  product_price2 REAL,
  product_price3 REAL,
  state INTEGER NOT NULL DEFAULT 0,
  product_brc INTEGER NOT NULL,
  price_cost REAL NOT NULL,
  product_quantity REAL,
  price_unit TEXT,
  price_unitval REAL,
  price_superunit INTEGER,
  Bayn TEXT,
  classname TEXT,
  TAX INTEGER NOT NULL DEFAULT 0,
  product_qnlim REAL,
  Date_lim TEXT,
  isfav BOOLEAN NOT NULL DEFAULT 0,
  visibl BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE deletedprod (
  product_id INTEGER,
  product_name TEXT NOT NULL,
  product_price REAL NOT NULL,
  product_price2 REAL,
  product_price3 REAL,
  state INTEGER NOT NULL DEFAULT 0,
  product_brc INTEGER NOT NULL,
  price_cost REAL NOT NULL,
  product_quantity REAL,
  price_unit TEXT,
  price_unitval INTEGER,
  price_superunit INTEGER,
  Bayn TEXT,
  classname TEXT,
  TAX INTEGER NOT NULL DEFAULT 0,
  product_qnlim INTEGER,
  Date_lim TEXT
);
CREATE TABLE Barcode (
  product_id INTEGER NOT NULL,
  barcode INTEGER,
  FOREIGN KEY (product_id) REFERENCES products2(product_id)
);
CREATE TABLE Masrofat (
  mas_id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  foracc TEXT NOT NULL,
  byn TEXT NOT NULL,
  date TEXT NOT NULL,
  time TEXT,
  mas_type INTEGER NOT NULL DEFAULT 1,
  amount REAL NOT NULL
);
CREATE TABLE iadadat (
  mas_id INTEGER NOT NULL PRIMARY KEY,
  blad TEXT,
  omla TEXT NOT NULL,
  omlapart TEXT,
  numpart INTEGER NOT NULL DEFAULT 2,
  Storename TEXT,
  address TEXT,
  phone TEXT,
  nd TEXT,
  nst TEXT,
  nai TEXT,
  ntihsa TEXT,
  store_image DATA,
  signator DATA,
  sizelogo TEXT,
  ison INTEGER NOT NULL DEFAULT 0,
  ison2 INTEGER NOT NULL DEFAULT 0,
  ison3 INTEGER NOT NULL DEFAULT 1,
  ison4 INTEGER NOT NULL DEFAULT 0,
  ison5 INTEGER NOT NULL DEFAULT 1,
  ison6 INTEGER NOT NULL DEFAULT 0,
  ison7 INTEGER NOT NULL DEFAULT 0,
  ison8 INTEGER NOT NULL DEFAULT 0,
  ison9 INTEGER NOT NULL DEFAULT 0,
  ison11 INTEGER NOT NULL DEFAULT 1,
  ison12 INTEGER NOT NULL DEFAULT 1,
  ison13 INTEGER NOT NULL DEFAULT 0,
  ison14 INTEGER NOT NULL DEFAULT 1,
  ison15 INTEGER NOT NULL DEFAULT 1,
  ison16 INTEGER NOT NULL DEFAULT 0,
  ison17 INTEGER NOT NULL DEFAULT 1,
  ison18 INTEGER NOT NULL DEFAULT 0,
  ison19 INTEGER NOT NULL DEFAULT 0,
  ison20 INTEGER NOT NULL DEFAULT 0,
  ison21 INTEGER NOT NULL DEFAULT 0,
  ison24 INTEGER NOT NULL DEFAULT 0,
  ison32 INTEGER NOT NULL DEFAULT 0,
  ison33 INTEGER NOT NULL DEFAULT 0,
  ison35 INTEGER NOT NULL DEFAULT 0,
  ison34 INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE editedfact (
  factid INTEGER,
  timeedit TEXT,
  dayedit TEXT,
  totalafter REAL,
  totalbefor REAL,
  typeafter INTEGER,
  typebefor INTEGER
);
CREATE TABLE addtomagaza (
  product_id INTEGER,
  product_quantity REAL,
  Date TXT
);
CREATE TABLE notif (
  id INTEGER NOT NULL PRIMARY KEY,
  isnotif1 INTEGER NOT NULL DEFAULT 0,
  isnotif2 INTEGER NOT NULL DEFAULT 0,
  isnotif3 INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE tasdidfactfromfact (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  fact_id INTEGER NOT NULL,
  fromfact_id INTEGER NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  amount REAL
);
CREATE TABLE tasdidfactbfromfact (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  factb_id INTEGER NOT NULL,
  fromfactb_id INTEGER NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  amount REAL
);
CREATE TABLE IF NOT EXISTS latamilprix (
  amil_id INTEGER NOT NULL,
  prd_id INTEGER NOT NULL,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  prix REAL,
  PRIMARY KEY (amil_id, prd_id)
);
CREATE TABLE IF NOT EXISTS cfyiftitah (
  cfy_id INTEGER PRIMARY KEY AUTOINCREMENT,
  date TEXT NOT NULL,
  time TEXT NOT NULL,
  amount REAL NOT NULL,
  amil_id INTEGER NOT NULL,
  type_cfy TEXT NOT NULL
);
)SQL");
    return script;
}

namespace {

// Gives the script's statements in script order, each without its closing semicolon and without
// the line breaks around it. The line breaks and indents inside a statement stay as written, so
// the text can still be run as it stands.
QStringList statements()
{
    QStringList out;
    // The cut is made at every semicolon with no knowledge of SQL. It holds because the script has
    // semicolons only at the ends of its statements; a trigger body, or a default text with a
    // semicolon in it, would be cut into pieces that are not whole statements.
    for (const QString& part : creationScript().split(QLatin1Char(';'))) {
        // Each piece after the first begins with the line break that followed the semicolon before
        // it, and the first with the one that opens the raw string. Trimming makes every statement
        // start at its CREATE, which the prefix test and the replacement at position 0 in
        // tableDefinitionIfNotExists need.
        const QString st = part.trimmed();
        // The last semicolon is followed by a line break alone, so the split ends with a blank
        // piece. Without this test it would become an extra statement and give tableNames an empty
        // name.
        if (!st.isEmpty())
            out << st;
    }
    return out;
}

// Reads the name from the heading alone, in the case the script gives it. It expects a statement
// that starts at its CREATE and an unquoted name of one word placed right before the column list.
QString nameOf(const QString& statement)
{
    // Cutting at the first parenthesis leaves out the columns and any later one, such as that of
    // PRIMARY KEY (amil_id, prd_id). What is left ends in a space, as in "CREATE TABLE units ",
    // and simplified() removes it; otherwise the last word taken below would be empty.
    QString head = statement.section(QLatin1Char('('), 0, 0).simplified();
    // Counting from the end makes both headings work: "CREATE TABLE units" gives units, and
    // "CREATE TABLE IF NOT EXISTS latamilprix" gives latamilprix.
    return head.section(QLatin1Char(' '), -1);
}

} // namespace

// Gives the statement for one table in a form that can be run on a file whether or not it has the
// table. When the table exists, SQLite leaves it as it is, so running the text adds no column to a
// table that has fewer. The text has no closing semicolon.
QString tableDefinitionIfNotExists(const QString& table)
{
    for (const QString& st : statements()) {
        // The comparison minds case, although SQLite's own table names do not: "Barcode" is found,
        // "barcode" is not.
        if (nameOf(st) != table)
            continue;
        // A copy to change, as the loop gives the statement as const.
        QString def = st;
        // Some statements already carry the clause, and adding it again would give "IF NOT EXISTS
        // IF NOT EXISTS", which SQLite refuses. For the others the first 12 characters, "CREATE
        // TABLE", are replaced, so "CREATE TABLE units (" becomes "CREATE TABLE IF NOT EXISTS
        // units (" and the rest is untouched.
        if (!def.startsWith(QLatin1String("CREATE TABLE IF NOT EXISTS")))
            def.replace(0, int(qstrlen("CREATE TABLE")), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
        return def;
    }
    // A name the script does not create gives a null text rather than an error, so a caller has to
    // test for it before running the result.
    return {};
}

// The names come in the order the script creates the tables, from prdunits to cfyiftitah, and in
// the exact case that tableDefinitionIfNotExists matches, so each one can be passed to it as it
// is. They tell what the script defines, not what a given file holds.
QStringList tableNames()
{
    QStringList names;
    for (const QString& st : statements())
        names << nameOf(st);
    return names;
}

} // namespace schema
