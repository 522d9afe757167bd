// The parameters of an element: values of built-in parameter definitions that the element
// carries itself (a sketch curve's boundary settings, for one), and a slot for a customizer that
// a module installs to shape which parameters the element shows.
#pragma once

#include "VexoFoundation/OwnerPtr.h"
#include "VexoFoundation/UniIdentity.h"
#include "VexoModel/ParameterValueStorage.h"

#include <string>
#include <vector>

namespace vexo {

class IElement;

class IElementParametersCustomizer {
public:
    virtual ~IElementParametersCustomizer() = default;
    virtual IElement* GetElement() const = 0;
};

// One parameter of an element, read at the moment it was asked for. A parameter the element does
// not carry answers IsValidParameter false and zero, false or empty values.
class IParameter {
public:
    virtual ~IParameter() = default;
    virtual bool IsValidParameter() const = 0;
    virtual UniIdentity GetParameterDefinitionUid() const = 0;
    // Null for an invalid parameter.
    virtual const IParameterValueStorage* GetParameterValueStorage() const = 0;
    // The parameter's own copy of the value, to change before it is written back
    // (IElementParameters::SetParameter); the element is not changed by it.
    virtual IParameterValueStorage* GetParameterValueStorage() = 0;
    // Numbers convert between double, int and bool storages (an int is rounded); text only reads text.
    virtual double GetValueAsDouble() const = 0;
    virtual int GetValueAsInt() const = 0;
    virtual bool GetValueAsBool() const = 0;
    virtual std::wstring GetValueAsString() const = 0;
};

class IElementParameters {
public:
    virtual ~IElementParameters() = default;
    // Installs the customizer and gives back the one it replaces (null when there was none).
    virtual OwnerPtr<IElementParametersCustomizer> SetCustomizer(OwnerPtr<IElementParametersCustomizer> customizer) = 0;
    virtual IElementParametersCustomizer* GetCustomizer() const = 0;

    // Never null; see IParameter for a parameter the element does not carry.
    virtual OwnerPtr<IParameter> GetParameterByUid(const UniIdentity& definitionUid) const = 0;
    // The definitions of the parameters the element carries, in the order they were first set.
    virtual std::vector<UniIdentity> GetParameterUids() const = 0;
    // Adds the parameter or replaces its value. A replacing value must be of the kind the parameter
    // holds. False, with nothing changed, for an invalid uid, a null value or a value of another
    // kind. A change is announced like every persisted write and marks the element's parameters
    // data id (GetParametersRegenDataId of the element's default implementation).
    virtual bool SetParameter(const UniIdentity& definitionUid, OwnerPtr<IParameterValueStorage> value) = 0;
    // Writes a parameter read from this or another element, with its value as it now is; false,
    // with the reason in `error` when given, for a null or invalid parameter or a refused value.
    bool SetParameter(const IParameter* parameter, std::wstring* error)
    {
        const IParameterValueStorage* value = parameter ? parameter->GetParameterValueStorage() : nullptr;
        if (!value) {
            if (error) *error = L"no valid parameter to write";
            return false;
        }
        if (SetParameter(parameter->GetParameterDefinitionUid(), value->CloneStorage())) return true;
        if (error) *error = L"the element refuses the value (another kind than the parameter holds)";
        return false;
    }
};

} // namespace vexo
