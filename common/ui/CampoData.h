#pragma once
// Date field: "dd-mm-yyyy" text, may be empty, with a calendar drop-down. A typed date in another
// accepted form ("5/1/10") is written out in full when the field is left; a text that is no date
// is answered with a message and kept, so nothing typed is lost.
#include "CaixaEntrada.h"

namespace comum {

class CampoData : public CaixaEntrada {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    // Invalid when the field is empty or holds no date.
    QDate Data() const { return ValorData(); }
    // An invalid date empties the field.
    void DefineData(const QDate& data);
    bool EstaVazia() const { return Texto().trimmed().isEmpty(); }
    // Empty, or a date.
    bool EhValida() const { return EstaVazia() || Data().isValid(); }

private:
    void confere();
};

} // namespace comum
