#include "platform/excel/detail/FunctionNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace excel {

namespace {

enum class Era : uint8_t { k2007, kLater, kLaterWs };
constexpr Era k2007 = Era::k2007, kLater = Era::kLater, kLaterWs = Era::kLaterWs;

struct Entry {
  std::string_view name;
  Era era;
};

// Sorted by name, for a binary search.
constexpr Entry kFunctions[] = {
  {"ABS", k2007}, {"ACCRINT", k2007}, {"ACCRINTM", k2007}, {"ACOS", k2007}, {"ACOSH", k2007}, {"ACOT", kLater},
  {"ACOTH", kLater}, {"ADDRESS", k2007}, {"AGGREGATE", kLater}, {"AMORDEGRC", k2007}, {"AMORLINC", k2007},
  {"AND", k2007}, {"ARABIC", kLater}, {"AREAS", k2007}, {"ARRAYTOTEXT", kLater}, {"ASC", k2007}, {"ASIN", k2007},
  {"ASINH", k2007}, {"ATAN", k2007}, {"ATAN2", k2007}, {"ATANH", k2007}, {"AVEDEV", k2007}, {"AVERAGE", k2007},
  {"AVERAGEA", k2007}, {"AVERAGEIF", k2007}, {"AVERAGEIFS", k2007}, {"BAHTTEXT", k2007}, {"BASE", kLater},
  {"BESSELI", k2007}, {"BESSELJ", k2007}, {"BESSELK", k2007}, {"BESSELY", k2007}, {"BETA.DIST", kLater},
  {"BETA.INV", kLater}, {"BETADIST", k2007}, {"BETAINV", k2007}, {"BIN2DEC", k2007}, {"BIN2HEX", k2007},
  {"BIN2OCT", k2007}, {"BINOM.DIST", kLater}, {"BINOM.DIST.RANGE", kLater}, {"BINOM.INV", kLater},
  {"BINOMDIST", k2007}, {"BITAND", kLater}, {"BITLSHIFT", kLater}, {"BITOR", kLater}, {"BITRSHIFT", kLater},
  {"BITXOR", kLater}, {"BYCOL", kLater}, {"BYROW", kLater}, {"CALL", k2007}, {"CEILING", k2007},
  {"CEILING.MATH", kLater}, {"CEILING.PRECISE", kLater}, {"CELL", k2007}, {"CHAR", k2007}, {"CHIDIST", k2007},
  {"CHIINV", k2007}, {"CHISQ.DIST", kLater}, {"CHISQ.DIST.RT", kLater}, {"CHISQ.INV", kLater},
  {"CHISQ.INV.RT", kLater}, {"CHISQ.TEST", kLater}, {"CHITEST", k2007}, {"CHOOSE", k2007}, {"CHOOSECOLS", kLater},
  {"CHOOSEROWS", kLater}, {"CLEAN", k2007}, {"CODE", k2007}, {"COLUMN", k2007}, {"COLUMNS", k2007},
  {"COMBIN", k2007}, {"COMBINA", kLater}, {"COMPLEX", k2007}, {"CONCAT", kLater}, {"CONCATENATE", k2007},
  {"CONFIDENCE", k2007}, {"CONFIDENCE.NORM", kLater}, {"CONFIDENCE.T", kLater}, {"CONVERT", k2007},
  {"CORREL", k2007}, {"COS", k2007}, {"COSH", k2007}, {"COT", kLater}, {"COTH", kLater}, {"COUNT", k2007},
  {"COUNTA", k2007}, {"COUNTBLANK", k2007}, {"COUNTIF", k2007}, {"COUNTIFS", k2007}, {"COUPDAYBS", k2007},
  {"COUPDAYS", k2007}, {"COUPDAYSNC", k2007}, {"COUPNCD", k2007}, {"COUPNUM", k2007}, {"COUPPCD", k2007},
  {"COVAR", k2007}, {"COVARIANCE.P", kLater}, {"COVARIANCE.S", kLater}, {"CRITBINOM", k2007}, {"CSC", kLater},
  {"CSCH", kLater}, {"CUBEKPIMEMBER", k2007}, {"CUBEMEMBER", k2007}, {"CUBEMEMBERPROPERTY", k2007},
  {"CUBERANKEDMEMBER", k2007}, {"CUBESET", k2007}, {"CUBESETCOUNT", k2007}, {"CUBEVALUE", k2007}, {"CUMIPMT", k2007},
  {"CUMPRINC", k2007}, {"DATE", k2007}, {"DATEDIF", k2007}, {"DATEVALUE", k2007}, {"DAVERAGE", k2007},
  {"DAY", k2007}, {"DAYS", kLater}, {"DAYS360", k2007}, {"DB", k2007}, {"DBCS", k2007}, {"DCOUNT", k2007},
  {"DCOUNTA", k2007}, {"DDB", k2007}, {"DEC2BIN", k2007}, {"DEC2HEX", k2007}, {"DEC2OCT", k2007},
  {"DECIMAL", kLater}, {"DEGREES", k2007}, {"DELTA", k2007}, {"DEVSQ", k2007}, {"DGET", k2007}, {"DISC", k2007},
  {"DMAX", k2007}, {"DMIN", k2007}, {"DOLLAR", k2007}, {"DOLLARDE", k2007}, {"DOLLARFR", k2007}, {"DPRODUCT", k2007},
  {"DROP", kLater}, {"DSTDEV", k2007}, {"DSTDEVP", k2007}, {"DSUM", k2007}, {"DURATION", k2007}, {"DVAR", k2007},
  {"DVARP", k2007}, {"EDATE", k2007}, {"EFFECT", k2007}, {"ENCODEURL", kLater}, {"EOMONTH", k2007}, {"ERF", k2007},
  {"ERF.PRECISE", kLater}, {"ERFC", k2007}, {"ERFC.PRECISE", kLater}, {"ERROR.TYPE", k2007}, {"EVEN", k2007},
  {"EXACT", k2007}, {"EXP", k2007}, {"EXPAND", kLater}, {"EXPON.DIST", kLater}, {"EXPONDIST", k2007},
  {"F.DIST", kLater}, {"F.DIST.RT", kLater}, {"F.INV", kLater}, {"F.INV.RT", kLater}, {"F.TEST", kLater},
  {"FACT", k2007}, {"FACTDOUBLE", k2007}, {"FALSE", k2007}, {"FDIST", k2007}, {"FILTER", kLaterWs},
  {"FILTERXML", kLater}, {"FIND", k2007}, {"FINDB", k2007}, {"FINV", k2007}, {"FISHER", k2007}, {"FISHERINV", k2007},
  {"FIXED", k2007}, {"FLOOR", k2007}, {"FLOOR.MATH", kLater}, {"FLOOR.PRECISE", kLater}, {"FORECAST", k2007},
  {"FORECAST.ETS", kLater}, {"FORECAST.ETS.CONFINT", kLater}, {"FORECAST.ETS.SEASONALITY", kLater},
  {"FORECAST.ETS.STAT", kLater}, {"FORECAST.LINEAR", kLater}, {"FORMULATEXT", kLater}, {"FREQUENCY", k2007},
  {"FTEST", k2007}, {"FV", k2007}, {"FVSCHEDULE", k2007}, {"GAMMA", kLater}, {"GAMMA.DIST", kLater},
  {"GAMMA.INV", kLater}, {"GAMMADIST", k2007}, {"GAMMAINV", k2007}, {"GAMMALN", k2007}, {"GAMMALN.PRECISE", kLater},
  {"GAUSS", kLater}, {"GCD", k2007}, {"GEOMEAN", k2007}, {"GESTEP", k2007}, {"GETPIVOTDATA", k2007},
  {"GROWTH", k2007}, {"HARMEAN", k2007}, {"HEX2BIN", k2007}, {"HEX2DEC", k2007}, {"HEX2OCT", k2007},
  {"HLOOKUP", k2007}, {"HOUR", k2007}, {"HSTACK", kLater}, {"HYPERLINK", k2007}, {"HYPGEOMDIST", k2007},
  {"IF", k2007}, {"IFERROR", k2007}, {"IFNA", kLater}, {"IFS", kLater}, {"IMABS", k2007}, {"IMAGE", kLater},
  {"IMAGINARY", k2007}, {"IMARGUMENT", k2007}, {"IMCONJUGATE", k2007}, {"IMCOS", k2007}, {"IMCOSH", kLater},
  {"IMCOT", kLater}, {"IMCSC", kLater}, {"IMCSCH", kLater}, {"IMDIV", k2007}, {"IMEXP", k2007}, {"IMLN", k2007},
  {"IMLOG10", k2007}, {"IMLOG2", k2007}, {"IMPOWER", k2007}, {"IMPRODUCT", k2007}, {"IMREAL", k2007},
  {"IMSEC", kLater}, {"IMSECH", kLater}, {"IMSIN", k2007}, {"IMSINH", kLater}, {"IMSQRT", k2007}, {"IMSUB", k2007},
  {"IMSUM", k2007}, {"IMTAN", kLater}, {"INDEX", k2007}, {"INDIRECT", k2007}, {"INFO", k2007}, {"INT", k2007},
  {"INTERCEPT", k2007}, {"INTRATE", k2007}, {"IPMT", k2007}, {"IRR", k2007}, {"ISBLANK", k2007}, {"ISERR", k2007},
  {"ISERROR", k2007}, {"ISEVEN", k2007}, {"ISFORMULA", kLater}, {"ISLOGICAL", k2007}, {"ISNA", k2007},
  {"ISNONTEXT", k2007}, {"ISNUMBER", k2007}, {"ISO.CEILING", kLater}, {"ISODD", k2007}, {"ISOMITTED", kLater},
  {"ISOWEEKNUM", kLater}, {"ISPMT", k2007}, {"ISREF", k2007}, {"ISTEXT", k2007}, {"JIS", k2007}, {"KURT", k2007},
  {"LAMBDA", kLater}, {"LARGE", k2007}, {"LCM", k2007}, {"LEFT", k2007}, {"LEFTB", k2007}, {"LEN", k2007},
  {"LENB", k2007}, {"LET", kLater}, {"LINEST", k2007}, {"LN", k2007}, {"LOG", k2007}, {"LOG10", k2007},
  {"LOGEST", k2007}, {"LOGINV", k2007}, {"LOGNORM.DIST", kLater}, {"LOGNORM.INV", kLater}, {"LOGNORMDIST", k2007},
  {"LOOKUP", k2007}, {"LOWER", k2007}, {"MAKEARRAY", kLater}, {"MAP", kLater}, {"MATCH", k2007}, {"MAX", k2007},
  {"MAXA", k2007}, {"MAXIFS", kLater}, {"MDETERM", k2007}, {"MDURATION", k2007}, {"MEDIAN", k2007}, {"MID", k2007},
  {"MIDB", k2007}, {"MIN", k2007}, {"MINA", k2007}, {"MINIFS", kLater}, {"MINUTE", k2007}, {"MINVERSE", k2007},
  {"MIRR", k2007}, {"MMULT", k2007}, {"MOD", k2007}, {"MODE", k2007}, {"MODE.MULT", kLater}, {"MODE.SNGL", kLater},
  {"MONTH", k2007}, {"MROUND", k2007}, {"MULTINOMIAL", k2007}, {"MUNIT", kLater}, {"N", k2007}, {"NA", k2007},
  {"NEGBINOM.DIST", kLater}, {"NEGBINOMDIST", k2007}, {"NETWORKDAYS", k2007}, {"NETWORKDAYS.INTL", kLater},
  {"NOMINAL", k2007}, {"NORM.DIST", kLater}, {"NORM.INV", kLater}, {"NORM.S.DIST", kLater}, {"NORM.S.INV", kLater},
  {"NORMDIST", k2007}, {"NORMINV", k2007}, {"NORMSDIST", k2007}, {"NORMSINV", k2007}, {"NOT", k2007}, {"NOW", k2007},
  {"NPER", k2007}, {"NPV", k2007}, {"NUMBERVALUE", kLater}, {"OCT2BIN", k2007}, {"OCT2DEC", k2007},
  {"OCT2HEX", k2007}, {"ODD", k2007}, {"ODDFPRICE", k2007}, {"ODDFYIELD", k2007}, {"ODDLPRICE", k2007},
  {"ODDLYIELD", k2007}, {"OFFSET", k2007}, {"OR", k2007}, {"PDURATION", kLater}, {"PEARSON", k2007},
  {"PERCENTILE", k2007}, {"PERCENTILE.EXC", kLater}, {"PERCENTILE.INC", kLater}, {"PERCENTRANK", k2007},
  {"PERCENTRANK.EXC", kLater}, {"PERCENTRANK.INC", kLater}, {"PERMUT", k2007}, {"PERMUTATIONA", kLater},
  {"PHI", kLater}, {"PHONETIC", k2007}, {"PI", k2007}, {"PMT", k2007}, {"POISSON", k2007}, {"POISSON.DIST", kLater},
  {"POWER", k2007}, {"PPMT", k2007}, {"PRICE", k2007}, {"PRICEDISC", k2007}, {"PRICEMAT", k2007}, {"PROB", k2007},
  {"PRODUCT", k2007}, {"PROPER", k2007}, {"PV", k2007}, {"QUARTILE", k2007}, {"QUARTILE.EXC", kLater},
  {"QUARTILE.INC", kLater}, {"QUOTIENT", k2007}, {"RADIANS", k2007}, {"RAND", k2007}, {"RANDARRAY", kLater},
  {"RANDBETWEEN", k2007}, {"RANK", k2007}, {"RANK.AVG", kLater}, {"RANK.EQ", kLater}, {"RATE", k2007},
  {"RECEIVED", k2007}, {"REDUCE", kLater}, {"REGISTER.ID", k2007}, {"REPLACE", k2007}, {"REPLACEB", k2007},
  {"REPT", k2007}, {"RIGHT", k2007}, {"RIGHTB", k2007}, {"ROMAN", k2007}, {"ROUND", k2007}, {"ROUNDDOWN", k2007},
  {"ROUNDUP", k2007}, {"ROW", k2007}, {"ROWS", k2007}, {"RRI", kLater}, {"RSQ", k2007}, {"RTD", k2007},
  {"SCAN", kLater}, {"SEARCH", k2007}, {"SEARCHB", k2007}, {"SEC", kLater}, {"SECH", kLater}, {"SECOND", k2007},
  {"SEQUENCE", kLater}, {"SERIESSUM", k2007}, {"SHEET", kLater}, {"SHEETS", kLater}, {"SIGN", k2007}, {"SIN", k2007},
  {"SINH", k2007}, {"SKEW", k2007}, {"SKEW.P", kLater}, {"SLN", k2007}, {"SLOPE", k2007}, {"SMALL", k2007},
  {"SORT", kLaterWs}, {"SORTBY", kLater}, {"SQL.REQUEST", k2007}, {"SQRT", k2007}, {"SQRTPI", k2007},
  {"STANDARDIZE", k2007}, {"STDEV", k2007}, {"STDEV.P", kLater}, {"STDEV.S", kLater}, {"STDEVA", k2007},
  {"STDEVP", k2007}, {"STDEVPA", k2007}, {"STEYX", k2007}, {"SUBSTITUTE", k2007}, {"SUBTOTAL", k2007},
  {"SUM", k2007}, {"SUMIF", k2007}, {"SUMIFS", k2007}, {"SUMPRODUCT", k2007}, {"SUMSQ", k2007}, {"SUMX2MY2", k2007},
  {"SUMX2PY2", k2007}, {"SUMXMY2", k2007}, {"SWITCH", kLater}, {"SYD", k2007}, {"T", k2007}, {"T.DIST", kLater},
  {"T.DIST.2T", kLater}, {"T.DIST.RT", kLater}, {"T.INV", kLater}, {"T.INV.2T", kLater}, {"T.TEST", kLater},
  {"TAKE", kLater}, {"TAN", k2007}, {"TANH", k2007}, {"TBILLEQ", k2007}, {"TBILLPRICE", k2007},
  {"TBILLYIELD", k2007}, {"TDIST", k2007}, {"TEXT", k2007}, {"TEXTAFTER", kLater}, {"TEXTBEFORE", kLater},
  {"TEXTJOIN", kLater}, {"TEXTSPLIT", kLater}, {"TIME", k2007}, {"TIMEVALUE", k2007}, {"TINV", k2007},
  {"TOCOL", kLater}, {"TODAY", k2007}, {"TOROW", kLater}, {"TRANSPOSE", k2007}, {"TREND", k2007}, {"TRIM", k2007},
  {"TRIMMEAN", k2007}, {"TRUE", k2007}, {"TRUNC", k2007}, {"TTEST", k2007}, {"TYPE", k2007}, {"UNICHAR", kLater},
  {"UNICODE", kLater}, {"UNIQUE", kLater}, {"UPPER", k2007}, {"USDOLLAR", k2007}, {"VALUE", k2007},
  {"VALUETOTEXT", kLater}, {"VAR", k2007}, {"VAR.P", kLater}, {"VAR.S", kLater}, {"VARA", k2007}, {"VARP", k2007},
  {"VARPA", k2007}, {"VDB", k2007}, {"VLOOKUP", k2007}, {"VSTACK", kLater}, {"WEBSERVICE", kLater},
  {"WEEKDAY", k2007}, {"WEEKNUM", k2007}, {"WEIBULL", k2007}, {"WEIBULL.DIST", kLater}, {"WORKDAY", k2007},
  {"WORKDAY.INTL", kLater}, {"WRAPCOLS", kLater}, {"WRAPROWS", kLater}, {"XIRR", k2007}, {"XLOOKUP", kLater},
  {"XMATCH", kLater}, {"XNPV", k2007}, {"XOR", kLater}, {"YEAR", k2007}, {"YEARFRAC", k2007}, {"YIELD", k2007},
  {"YIELDDISC", k2007}, {"YIELDMAT", k2007}, {"Z.TEST", kLater}, {"ZTEST", k2007},
};

constexpr bool Sorted() {
  for (size_t i = 1; i < std::size(kFunctions); ++i)
    if (!(kFunctions[i - 1].name < kFunctions[i].name)) return false;
  return true;
}
static_assert(Sorted(), "the binary search needs the names in order, each once");

const Entry* Find(std::string_view upperName) {
  const auto* end = std::end(kFunctions);
  const auto* it = std::lower_bound(std::begin(kFunctions), end, upperName,
                                    [](const Entry& e, std::string_view name) { return e.name < name; });
  return it != end && it->name == upperName ? it : nullptr;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Calls each name that stands before "(" outside quotes with the name's
// start and length; copies everything else.
template <typename OnName>
std::string RewriteNames(std::string_view formula, OnName onName) {
  std::string out;
  out.reserve(formula.size() + 16);
  size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {  // a string or a quoted sheet name, doubled quotes inside
      size_t j = i + 1;
      while (j < formula.size()) {
        if (formula[j] == c && (j + 1 >= formula.size() || formula[j + 1] != c)) break;
        j += formula[j] == c ? 2 : 1;
      }
      j = std::min(j + 1, formula.size());
      out.append(formula.substr(i, j - i));
      i = j;
      continue;
    }
    if (!IsNameChar(c) || (i > 0 && IsNameChar(formula[i - 1]))) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t j = i;
    while (j < formula.size() && IsNameChar(formula[j])) ++j;
    const std::string_view name = formula.substr(i, j - i);
    if (j < formula.size() && formula[j] == '(')
      onName(name, out);
    else
      out.append(name);
    i = j;
  }
  return out;
}

constexpr std::string_view kPrefixes[] = {"_XLFN.", "_XLWS."};

}  // namespace

bool IsExcelFunction(std::string_view upperName) { return Find(upperName) != nullptr; }

std::string_view FilePrefixOf(std::string_view upperName) {
  const Entry* e = Find(upperName);
  if (!e) return {};
  switch (e->era) {
    case Era::k2007: return {};
    case Era::kLater: return "_xlfn.";
    case Era::kLaterWs: return "_xlfn._xlws.";
  }
  return {};
}

std::string StripFilePrefixes(std::string_view formula) {
  // Every prefix starts so.
  if (formula.find('_') == std::string_view::npos) return std::string(formula);
  return RewriteNames(formula, [](std::string_view name, std::string& out) {
    std::string upper = Upper(name);
    std::string_view rest = name;
    for (bool stripped = true; stripped;) {
      stripped = false;
      for (std::string_view prefix : kPrefixes) {
        if (upper.size() > prefix.size() && std::string_view(upper).substr(0, prefix.size()) == prefix) {
          upper.erase(0, prefix.size());
          rest.remove_prefix(prefix.size());
          stripped = true;
        }
      }
    }
    out.append(rest);
  });
}

std::string AddFilePrefixes(std::string_view formula) {
  return RewriteNames(formula, [](std::string_view name, std::string& out) {
    out.append(FilePrefixOf(Upper(name)));
    out.append(name);
  });
}

}  // namespace excel
