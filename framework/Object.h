// The common base of objects passed as update hints between a document and its views.
#pragma once

class CObject {
public:
    virtual ~CObject() = default;
};
