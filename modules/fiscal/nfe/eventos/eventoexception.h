#pragma once

#include "orvikdfeexception.h"

// The failure of the event model's computed properties.
class EventoException final : public EOrvikDFeException
{
public:
    using EOrvikDFeException::EOrvikDFeException;
};
