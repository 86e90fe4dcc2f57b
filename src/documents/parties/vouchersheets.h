#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"

// The voucher sheets of the report centre: one A4 page per voucher of a
// client or a supplier, never printed directly. Each voucher map carries
// `sand` (the number), `name` (the party), `byn`, `mlgh` (the amount, a
// number), and `fid` and `typedaf`, from which the sheet prints how the
// voucher was paid as its writer numbered the method. The head's date and
// time stand on every sheet; the vouchers' own dates are not printed.
namespace partydocs {

Result<doc::Document> voucherSheets(Party party, const Rows& vouchers, const DocumentHead& head, bool receipt,
                                    const reports::CurrencyWords& words);

// The method row's text for a stored voucher: cash, card or cheque as its
// writer (told by `fid`) numbered `type_daf`, "—" for a code no writer uses.
QString methodText(Party party, qint64 fid, int typeDaf);

} // namespace partydocs
