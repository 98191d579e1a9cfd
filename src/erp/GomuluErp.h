#pragma once
// The embedded ERP: the ERP interface over the ERP tables of the reference database, on the
// program's own database session. Its writes join the session's transaction, so a caller that rolls
// back removes the document too. What each value means is written down in ERP.md.
#include "erp/Erp.h"

namespace erp {

// Throws ErpHatasi when the database does not carry the ERP's parameters (the ERP is not set up).
std::unique_ptr<IKernel> GomuluKernel(db::Session& oturum, BelgeBaskisi baski = {});

} // namespace erp
