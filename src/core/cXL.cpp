#include "core/cXL.h"

#include "platform/excel/Application.h"

void cXL::Init(const std::shared_ptr<excel::Application>& vApplication) { application_ = vApplication; }
