/*
 * Holds the one print sender the program shares: the print service until setSender() swaps it and
 * returns the old one.
 */
#include "ui/purchases/purchaseprinter.h"

#include <utility>

namespace purchaseprinter {
namespace {

printjob::Sender& current()
{
    static printjob::Sender s = printjob::printService;
    return s;
}

} // namespace

const printjob::Sender& sender()
{
    return current();
}

printjob::Sender setSender(printjob::Sender sender)
{
    return std::exchange(current(), std::move(sender));
}

} // namespace purchaseprinter
