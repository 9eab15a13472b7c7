#!/usr/bin/env python3
"""Writes the Java, PHP and PL/SQL keyword tables of lx_web (JavaKeywords.cpp, PhpKeywords.cpp,
PlsqlKeywords.cpp).

Sources of the groups:
- Java: the keywords (with "class" and "interface" of kind 0x100) are the rows this editor
  defines; the class names are the public top-level classes, listed by ListJdkClasses.java (run
  with the JDK's "java"), each with its package as help text, of these sources in this order:
  every package that the installed JDK exports to all modules; the servlet, JSP and
  expression-language API jars of Debian's tomcat10 (/usr/share/java/tomcat10-{servlet,jsp,el}-
  api.jar); then the libraries that JSP pages import, from their Debian packages (LIBRARIES
  below): the JavaMail API, the Apache Commons lang3, io, collections4, beanutils, logging, codec
  and fileupload, log4j 1.2, Xerces, and Tomcat's own jars (org.apache.catalina, org.apache.jasper,
  org.apache.tomcat, org.apache.coyote, org.apache.el, org.apache.juli, the DBCP and JDBC pools
  and the JASPIC API). Xalan (mostly its bundled BCEL, regexp and CUP classes; its XSLT API is
  the JDK's javax.xml.transform), Ant (a build tool, not page code) and Tomcat's cluster,
  store-config, Ant-task and WebSocket jars are left out, which keeps the table near 6800 class
  names. The CORBA API (org.omg) left the JDK with Java 11 and no Debian package ships it. A
  class that cannot be loaded (its superclass is in no jar here) is reported and left out. A
  simple name found in several places keeps the first source's package, within the JDK java.lang,
  java.util and java.io first, then the package that sorts first; so Logger, Document and Node
  keep the JDK's packages, and StringUtils is org.apache.commons.lang3's.
- PHP: the keywords, the constants and the predefined variables are the rows this editor defines;
  the functions are the internal functions of php-cli with the Debian extension packages
  php8.2-{apcu,bcmath,bz2,curl,dba,enchant,gd,gmp,gnupg,imagick,imap,intl,ldap,mailparse,mbstring,
  mysql,odbc,pgsql,ps,pspell,rrd,snmp,soap,sqlite3,ssh2,tidy,uuid,xml,xmlrpc,xsl,yaml,zip} installed
  ("php -r" with reflection), each with its signature as help text ("float acos(float arg)").
- PL/SQL: every row is one this editor defines (the SQL-92 reserved and non-reserved key words,
  the PL/SQL words and functions); no package on this machine ships such a list.
Names longer than 63 bytes (the page scanner's word buffer) are left out; duplicates are reported
and keep their first row. The generator runs only when the tables are refreshed:
python3 page_block_tables.py (from this folder; needs java, the Debian packages of LIBRARIES and
CLASS_PATH_ONLY, and php with the extension packages above).
"""
import json
import os
import subprocess
import sys

LONGEST = 63
HERE = os.path.dirname(os.path.abspath(__file__))

JAVA_KEYWORDS = """abstract boolean break byte byvalue case cast catch char const continue default do double
else extends false final finally float for future generic goto if implements import inner instanceof int long
native new null operator outer package private protected public rest return short static strictfp super switch
synchronized this throw throws transient true try var void volatile while""".split()
JAVA_BLOCK_KEYWORDS = ["class", "interface"]
JAVA_DIR = "/usr/share/java/"
# The servlet, JSP and expression-language APIs that JSP pages are written against (tomcat10).
SERVLET_JARS = ["tomcat10-%s-api.jar" % api for api in ("servlet", "jsp", "el")]
# The libraries, each a Debian package and the jars of it that are listed, in the order in which
# they keep a shared simple name.
LIBRARIES = [
    ("libmail-java", ["javax.mail.jar"]),
    ("libcommons-lang3-java", ["commons-lang3.jar"]),
    ("libcommons-io-java", ["commons-io.jar"]),
    ("libcommons-collections4-java", ["commons-collections4.jar"]),
    ("libcommons-beanutils-java", ["commons-beanutils.jar"]),
    ("libcommons-logging-java", ["commons-logging.jar"]),
    ("libcommons-codec-java", ["commons-codec.jar"]),
    ("libcommons-fileupload-java", ["commons-fileupload.jar"]),
    ("liblog4j1.2-java", ["log4j-1.2.jar"]),
    ("libxerces2-java", ["xercesImpl.jar"]),
    ("libtomcat10-java", ["tomcat10-%s.jar" % jar for jar in ("api", "juli", "util", "util-scan", "catalina", "jasper",
                                                               "jasper-el", "coyote", "dbcp", "jdbc", "jaspic-api",
                                                               "jni")]),
]
# Jars that listed classes extend but whose own classes are not listed: the Commons Collections 3
# of beanutils, the javax.servlet API of commons-logging and fileupload, and Ant for Jasper's JspC.
CLASS_PATH_ONLY = [("libcommons-collections3-java", "commons-collections3.jar"),
                   ("libservlet-api-java", "servlet-api.jar"), ("ant", "ant.jar")]

PHP_KEYWORDS = """and array as break case class const continue declare default do echo else elseif endfor
endforeach endif endswitch endwhile extends for foreach function global if include include_once new not or
parent print require require_once return static switch var virtual while xor abstract catch final implements
interface private protected public self throw try __construct __destruct instanceof int integer bool boolean
float double real string object""".split()
PHP_CONSTANTS = "FALSE TRUE NULL __FILE__ __LINE__ __CLASS__ __FUNCTION__".split()
PHP_CASE_CONSTANTS = """E_ALL E_ERROR E_NOTICE E_PARSE E_WARNING E_CORE_ERROR E_CORE_WARNING E_COMPILE_ERROR
E_COMPILE_WARNING E_USER_ERROR E_USER_WARNING E_USER_NOTICE PHP_OS PHP_VERSION DEFAULT_INCLUDE_PATH
PEAR_INSTALL_DIR PEAR_EXTENSION_DIR PHP_EXTENSION_DIR PHP_BINDIR PHP_LIBDIR PHP_DATADIR PHP_SYSCONFDIR
PHP_LOCALSTATEDIR PHP_CONFIG_FILE_PATH PHP_OUTPUT_HANDLER_START PHP_OUTPUT_HANDLER_CONT
PHP_OUTPUT_HANDLER_END""".split()
PHP_VARIABLES = """$GATEWAY_INTERFACE $SERVER_NAME $SERVER_SOFTWARE $SERVER_PROTOCOL $REQUEST_METHOD
$QUERY_STRING $DOCUMENT_ROOT $HTTP_ACCEPT $HTTP_ACCEPT_CHARSET $HTTP_ACCEPT_ENCODING $HTTP_ACCEPT_LANGUAGE
$HTTP_CONNECTION $HTTP_HOST $HTTP_REFERER $HTTP_USER_AGENT $REMOTE_ADDR $REMOTE_PORT $SCRIPT_FILENAME
$SERVER_ADMIN $SERVER_PORT $SERVER_SIGNATURE $PATH_TRANSLATED $SCRIPT_NAME $REQUEST_URI $argv $argc
$PHP_SELF $HTTP_COOKIE_VARS $HTTP_GET_VARS $HTTP_POST_VARS $HTTP_POST_FILES $HTTP_ENV_VARS
$HTTP_SERVER_VARS $this $GLOBALS $_GET $_POST $_FILES $_COOKIE $_SERVER $_ENV $_REQUEST $_SESSION
$php_errormsg""".split()

SQL92_RESERVED = """ABSOLUTE ACTION ADD ALL ALLOCATE ALTER AND ANY ARE AS ASC ASSERTION AT AUTHORIZATION AVG
BEGIN BETWEEN BIT BIT_LENGTH BOTH BY CASCADE CASCADED CASE CAST CATALOG CHAR CHARACTER CHAR_LENGTH
CHARACTER_LENGTH CHECK CLOSE COALESCE COLLATE COLLATION COLUMN COMMIT CONNECT CONNECTION CONSTRAINT
CONSTRAINTS CONTINUE CONVERT CORRESPONDING COUNT CREATE CROSS CURRENT CURRENT_DATE CURRENT_TIME
CURRENT_TIMESTAMP CURRENT_USER CURSOR DATE DAY DEALLOCATE DEC DECIMAL DECLARE DEFAULT DEFERRABLE DEFERRED
DELETE DESC DESCRIBE DESCRIPTOR DIAGNOSTICS DISCONNECT DISTINCT DOMAIN DOUBLE DROP ELSE END END-EXEC ESCAPE
EXCEPT EXCEPTION EXEC EXECUTE EXISTS EXTERNAL EXTRACT FALSE FETCH FIRST FLOAT FOR FOREIGN FOUND FROM FULL GET
GLOBAL GO GOTO GRANT GROUP HAVING HOUR IDENTITY IMMEDIATE IN INDICATOR INITIALLY INNER INPUT INSENSITIVE
INSERT INT INTEGER INTERSECT INTERVAL INTO IS ISOLATION JOIN KEY LANGUAGE LAST LEADING LEFT LEVEL LIKE LOCAL
LOWER MATCH MAX MIN MINUTE MODULE MONTH NAMES NATIONAL NATURAL NCHAR NEXT NO NOT NULL NULLIF NUMERIC
OCTET_LENGTH OF ON ONLY OPEN OPTION OR ORDER OUTER OUTPUT OVERLAPS PAD PARTIAL POSITION PRECISION PREPARE
PRESERVE PRIMARY PRIOR PRIVILEGES PROCEDURE PUBLIC READ REAL REFERENCES RELATIVE RESTRICT REVOKE RIGHT
ROLLBACK ROWS SCHEMA SCROLL SECOND SECTION SELECT SESSION SESSION_USER SET SIZE SMALLINT SOME SPACE SQL
SQLCODE SQLERROR SQLSTATE SUBSTRING SUM SYSTEM_USER TABLE TEMPORARY THEN TIME TIMESTAMP TIMEZONE_HOUR
TIMEZONE_MINUTE TO TRAILING TRANSACTION TRANSLATE TRANSLATION TRIM TRUE UNION UNIQUE UNKNOWN UPDATE UPPER
USAGE USER USING VALUE VALUES VARCHAR VARYING VIEW WHEN WHENEVER WHERE WITH WORK WRITE YEAR ZONE""".split()
SQL92_NON_RESERVED = """ADA C CATALOG_NAME CHARACTER_SET_CATALOG CHARACTER_SET_NAME CHARACTER_SET_SCHEMA
CLASS_ORIGIN COBOL COLLATION_CATALOG COLLATION_NAME COLLATION_SCHEMA COLUMN_NAME COMMAND_FUNCTION COMMITTED
CONDITION_NUMBER CONNECTION_NAME CONSTRAINT_CATALOG CONSTRAINT_NAME CONSTRAINT_SCHEMA CURSOR_NAME DATA
DATETIME_INTERVAL_CODE DATETIME_INTERVAL_PRECISION DYNAMIC_FUNCTION FORTRAN LENGTH MESSAGE_LENGTH
MESSAGE_OCTET_LENGTH MESSAGE_TEXT MORE MUMPS NAME NULLABLE NUMBER PASCAL PLI REPEATABLE RETURNED_LENGTH
RETURNED_OCTET_LENGTH RETURNED_SQLSTATE ROW_COUNT SCALE SCHEMA_NAME SERIALIZABLE SERVER_NAME SUBCLASS_ORIGIN
TABLE_NAME TYPE UNCOMMITTED UNNAMED""".split()
PLSQL_WORDS = """REPLACE IF ELSIF FUNCTION RETURN PACKAGE EXIT LOOP WHILE RECORD BINARY_INTEGER BREAK VARCHAR2
BOOLEAN LONG RAW BEFORE AFTER CONSTANT OUT UNTIL REVERSE POSITIVE BODY RAISE PRAGMA TRIGGER EXCEPTION_INIT
RAISE_APPLICATION_ERROR""".split()
PLSQL_FUNCTIONS = """SQLERRM ABS CELL FLOOR MOD POWER ROUND SIGN SQRT TRUNC ASCII CHR CONCAT INITCAP INSTR INSTRB
LENGTHB LTRIM NLS_INITCAP NLS_LOWER NLS_UPPER NLSSQRT RPAD RTRIM SOUNDEX SUBSTR CHARTOROWID HEXTOROW ROWTOHEX
ROWTOCHAR TO_CHAR TO_DATE TO_LABEL TO_MULTI_BYTE TO_NUMBER TO_SINGLE_BYTE ADD_MONTHS MONTHS_BETWEEN NEW_TIME
NEXT_DAY SYSDATE LPAD DECODE""".split()

# Signatures in the form "float acos(float arg)": the return type first, parameters without "$",
# optional ones in brackets.
PHP_SIGNATURES = r'''
$out = [];
foreach (get_defined_functions()["internal"] as $name) {
    $f = new ReflectionFunction($name);
    $params = [];
    foreach ($f->getParameters() as $p) {
        $text = ($p->hasType() ? $p->getType() . " " : "") . ($p->isPassedByReference() ? "&" : "")
            . ($p->isVariadic() ? "..." : "") . $p->getName();
        $params[] = $p->isOptional() && !$p->isVariadic() ? "[" . $text . "]" : $text;
    }
    $result = $f->hasReturnType() ? (string)$f->getReturnType()
        : ($f->hasTentativeReturnType() ? (string)$f->getTentativeReturnType() : "mixed");
    $out[] = [$f->getName(), $result . " " . $f->getName() . "(" . implode(", ", $params) . ")"];
}
echo json_encode($out);
'''
# Functions whose help this editor words itself.
PHP_NAMED_HELP = {"acos": "float acos(float arg)"}


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Rows:
    def __init__(self, fold):
        self.rows = []
        self.seen = set()
        self.fold = fold

    def add(self, name, flags, help_text=None):
        key = name.lower() if self.fold else name
        if len(name) > LONGEST:
            print("too long, left out:", name, file=sys.stderr)
            return
        if key in self.seen:
            print("duplicate, first row kept:", name, file=sys.stderr)
            return
        self.seen.add(key)
        self.rows.append((name, flags, help_text))


def java_rows():
    rows = Rows(fold=False)
    for name in JAVA_KEYWORDS:
        rows.add(name, 0x08)
    for name in JAVA_BLOCK_KEYWORDS:
        rows.add(name, 0x108)
    groups = [["jdk"], SERVLET_JARS] + [jars for _, jars in LIBRARIES]
    group_of = {jar: i for i, jars in enumerate(groups) for jar in jars}
    listed = subprocess.run(["java", os.path.join(HERE, "ListJdkClasses.java"),
                             "-cp", ":".join(JAVA_DIR + jar for _, jar in CLASS_PATH_ONLY)] +
                            [JAVA_DIR + jar for jars in groups[1:] for jar in jars],
                            check=True, stdout=subprocess.PIPE, text=True).stdout.splitlines()
    first = {"java.lang": 0, "java.util": 1, "java.io": 2}
    packages = {}
    for line in listed:
        qualified, source = line.split("\t")
        package, _, simple = qualified.rpartition(".")
        group = group_of[os.path.basename(source)]
        packages.setdefault(simple, []).append((group, first.get(package, 3), package))
    for simple in sorted(packages):
        rows.add(simple, 0x16, min(packages[simple])[2])
    return rows


def php_rows():
    rows = Rows(fold=True)
    for name in PHP_KEYWORDS:
        rows.add(name, 0x08)
    for name in PHP_CONSTANTS:
        rows.add(name, 0x17)
    for name in PHP_CASE_CONSTANTS:
        rows.add(name, 0x117)
    for name in PHP_VARIABLES:
        rows.add(name, 0x119)
    listed = json.loads(subprocess.run(["php", "-r", PHP_SIGNATURES], check=True,
                                       capture_output=True, text=True).stdout)
    for name, signature in sorted(listed):
        rows.add(name, 0x18, PHP_NAMED_HELP.get(name, signature))
    return rows


def plsql_rows():
    rows = Rows(fold=True)
    for name in sorted(SQL92_RESERVED + SQL92_NON_RESERVED):
        rows.add(name, 0x08)
    for name in PLSQL_WORDS:
        rows.add(name, 0x08)
    for name in PLSQL_FUNCTIONS:
        rows.add(name, 0x18)
    rows.add("REM", 0x01)
    return rows


def write(file_name, banner, header, table, rows, match):
    out = ["// " + banner,
           "// Written by tables/page_block_tables.py; edit the script, not this file.",
           '#include "plugins/web/%s"' % header, "", "namespace {", "", "KeywordRecord kRows[] = {"]
    for name, flags, help_text in rows.rows:
        out.append("    {%s, 0x%04X, 0, %s, nullptr}," % (c_string(name), flags,
                                                         c_string(help_text) if help_text else "nullptr"))
    out += ["};", "", "}  // namespace", "",
            "KeywordHashTable %s(kRows, sizeof kRows / sizeof kRows[0], KeywordHashTable::Match::%s);" % (table, match),
            ""]
    with open(os.path.join(HERE, "..", file_name), "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print(file_name, len(rows.rows), "rows", file=sys.stderr)


if __name__ == "__main__":
    write("JavaKeywords.cpp", "The Java keyword table: keywords and the class names of the platform and common "
          "libraries with their packages.",
          "JavaKeywords.h", "g_javaKeywords", java_rows(), "Case")
    write("PhpKeywords.cpp", "The PHP keyword table: keywords, constants, predefined variables and functions.",
          "PhpKeywords.h", "g_phpKeywords", php_rows(), "NoCase")
    write("PlsqlKeywords.cpp", "The PL/SQL keyword table: SQL key words, PL/SQL words and functions.",
          "PlsqlKeywords.h", "g_plsqlKeywords", plsql_rows(), "NoCase")
