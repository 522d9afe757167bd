// Finding the profile curve cell of a model line from its element.
#pragma once

namespace vexo {

class IElement;
class ModelLineProfileCurveCell;

struct ModelLineProfileCurveCellUtil {
    // The cell of the model line that `element` carries; null for a null element, one that is no
    // generic element, carries no model line, or a line without cell.
    static const ModelLineProfileCurveCell* GetModelLineProfileCurveCell(const IElement* element);
};

} // namespace vexo
