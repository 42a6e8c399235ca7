#pragma once

#include "core/document/document_variables.h"

namespace tarnex {

struct Title;

// The variables of a title's config, as a config document asks them.
class TitleVariables : public DocumentVariables {
public:
    explicit TitleVariables(const Title &title) : m_title(title) {}

    qsizetype settingCount() const override;
    qsizetype settingIndex(QStringView variable) const override;
    QString settingName(qsizetype setting) const override;
    SetLineForm setLineForm(qsizetype setting) const override;
    bool isCommonVariable(QStringView variable) const override;

private:
    const Title &m_title;
};

} // namespace tarnex
