#pragma once
// Masked field. In a mask '9' and '#' are digit positions, '&' takes any character, 'A' and '?'
// take a letter; every other character is fixed and shown as it is. Empty positions show the
// placeholder ("_" unless told otherwise). The text the field gives and takes is the whole
// display, fixed characters and placeholders included, which is what the tables store; an
// untouched field gives its empty form, such as "(0__) __ ____-____". A text written by the
// program that does not fit the mask is shown and given back as it is, never rearranged.
#include <QLineEdit>

namespace comum {

class CampoMascara : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoMascara(QWidget* parent = nullptr);
    CampoMascara(const QString& mascara, QWidget* parent = nullptr);

    // Keeps what was typed in the input positions and lays it out on the new mask.
    void DefineMascara(const QString& mascara);
    QString Mascara() const { return mascara_; }
    void DefineMarcador(QChar marcador);
    QChar Marcador() const { return marcador_; }

    // The whole display. Without a mask, the plain text.
    QString Texto() const;
    // Takes a text laid out on the mask (its fixed characters in place, placeholders for empty
    // positions) or bare input characters that each fit the next position. Any other text is
    // shown as it is, without the mask, until the field is emptied. Raises mudou().
    void DefineTexto(const QString& texto);
    // True while a text that does not fit the mask is shown as it is.
    bool ForaDaMascara() const { return foraDaMascara_; }
    // The characters typed in the input positions, without fixed characters or placeholders.
    QString TextoBruto() const;
    // The empty form of the mask ("__.___-___").
    QString TextoVazio() const;
    bool EstaVazio() const { return TextoBruto().isEmpty(); }

    // Without a mask: most characters typed.
    void DefineMaximo(int caracteres);

Q_SIGNALS:
    void mudou(const QString& texto);
    void teclaPressionada(int& codigo);
    void ganhouFoco();
    void perdeuFoco();
    void apertouMouse(Qt::MouseButton botao);
    void soltouMouse(Qt::MouseButton botao);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static bool EhPosicao(QChar c);
    static bool Aceita(QChar posicao, QChar c);
    // The characters of each input position of a text, empty for a position not typed.
    QList<QChar> posicoesDe(const QString& texto) const;
    bool cabe(const QString& texto) const;
    QString monta(const QList<QChar>& posicoes) const;
    void aplica(const QString& display);

    QString mascara_;
    QChar marcador_ = QLatin1Char('_');
    bool ajustando_ = false;
    bool foraDaMascara_ = false;
    QString ultimo_;
};

} // namespace comum
