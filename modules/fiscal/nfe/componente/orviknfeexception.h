#pragma once

#include "orvikdfeexception.h"

// The failure of the NF-e component, its collection and the DANFE.
class EOrvikNFeException final : public EOrvikDFeException
{
public:
    using EOrvikDFeException::EOrvikDFeException;
};
