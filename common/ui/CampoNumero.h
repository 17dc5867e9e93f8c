#pragma once
// Number field in pt-BR: typed with a decimal comma (a full stop becomes one; in a field whose
// format groups thousands, "1.234,56" can be typed as it reads), shown through a display format
// such as "##,##0.00" when it is not being edited. It may be empty, and an empty
// field's value is not a number. A range refuses values outside it: the program's write fails
// and the user's entry is answered with a message.
#include "core/Moeda.h"

#include <QLineEdit>
#include <optional>

namespace comum {

// A point or a comma typed into an amount's box, at its cursor. With no comma in the amount it is
// the decimal comma. A comma already there with exactly three digits after it, the cursor at the
// end, was a point typed between thousands ("1.234,56" typed as it reads): it turns back into the
// point and the key gives the comma again. Anything else is dropped: the amount keeps one comma.
void SeparadorDigitado(QLineEdit* caixa);

class CampoNumero : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoNumero(QWidget* parent = nullptr);

    // Sections "positive;negative;zero;empty", the first three as Format takes them; the fourth
    // is the text shown while the field is empty.
    void DefineFormato(const QString& formato);
    QString Formato() const { return formato_; }
    // The pattern the value takes when the field is entered ("###,###,###,##0.00": an amount keeps
    // its cents and its thousands there too); none shows the value as stored. Leaving the field
    // without typing keeps the value as it was, every decimal.
    void DefineFormatoEdicao(const QString& formato) { formatoEdicao_ = formato; }
    void DefineLimites(std::optional<double> minimo, std::optional<double> maximo);
    std::optional<double> Minimo() const { return minimo_; }
    std::optional<double> Maximo() const { return maximo_; }
    // Most characters typed.
    void DefineMaximoCaracteres(int caracteres) { maximoCaracteres_ = caracteres; }

    bool EstaVazio() const { return textoValor_.isEmpty(); }
    bool EhNumero() const { return !EstaVazio(); }
    double Valor() const;     // 0 when empty
    Moeda ValorMoeda() const; // zero when empty
    // false, and nothing changes, when the value is outside the range.
    bool DefineValor(double valor);
    bool DefineValor(Moeda valor);
    void Limpa();
    // The text shown: the formatted value, or the edited text while the field is being edited.
    QString Texto() const { return text(); }
    // A pt-BR number text ("1.234,56"); an empty text empties the field. false when it is not a
    // number or is out of range.
    bool DefineTexto(const QString& texto);

Q_SIGNALS:
    void mudou();
    void teclaPressionada(int& codigo);
    void ganhouFoco();
    void perdeuFoco();
    void apertouMouse(Qt::MouseButton botao);
    void soltouMouse(Qt::MouseButton botao);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void filtraTecla(int& codigo);
    bool dentroDosLimites(double valor) const;
    bool confirmaEdicao();
    void mostra();
    // A value wider than the box is shown in a smaller font, whole; it goes back to the window's
    // font when it fits again.
    void ajustaFonte();
    void mostraTexto(const QString& texto);
    void guarda(const QString& textoValor);
    QString formata() const;
    bool aceitaDecimais() const;
    bool agrupaMilhares() const;

    QString formato_;
    QString formatoEdicao_;
    QString mostradoAoEntrar_; // the text the edit format showed on entering, until the field is left
    std::optional<double> minimo_, maximo_;
    int maximoCaracteres_ = 0;
    QString textoValor_; // the value as plain pt-BR text, empty when the field is empty
    QString anterior_;   // the value when the edit began, given back when an entry is refused
    bool editando_ = false;
    bool mostrando_ = false;
    std::optional<QFont> fonteBase_; // the font the window gave the box
    bool ajustando_ = false;
};

} // namespace comum
